// The game on a Linux desktop: SDL window, OpenGL renderer, OpenAL sound, keyboard, mouse and
// gamepads. The game code itself only sees the engine; everything desktop lives in hv_sdl.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentRegistry.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/DesktopOptions.h"
#include "engine/core/Engine.h"
#include "engine/math/ParseWhole.h"
#include "engine/prefs/DesktopSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/menu/StoreLink.h"

namespace {

constexpr const char* kUsage =
    "usage: halvorine [--scene NAME] [--prefs FILE] [--seed N] [--touch]\n"
    "                 [--resolution WxH] [--fullscreen] [--vsync on|off]\n"
    "                 [--screenshot FILE.png] [--frames N] [--debug] [--traffic N]\n"
    "                 [--help] [--version]\n";

constexpr const char* kAppFolder = "halvorine";

// Frames a capture runs when --frames is not given: enough for Start calls, the first physics
// steps and the GUI to settle.
constexpr int kDefaultCaptureFrames = 30;

struct GameOptions {
    hv::DesktopOptions desktop;
    std::string scene;
    std::string prefsPath;
    bool hasSeed = false;
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> contentOptions;
    bool help = false;
    bool version = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "halvorine: %s\n", message.c_str());
    return 2;
}

bool parse(int argc, char** argv, GameOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        switch (hv::parseDesktopOption(argc, argv, i, out.desktop, error)) {
            case hv::OptionResult::Consumed:
                continue;
            case hv::OptionResult::Error:
                return false;
            case hv::OptionResult::NotMine:
                break;
        }
        std::string_view arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--prefs") {
            if (!value(out.prefsPath)) return false;
        } else if (arg == "--seed") {
            std::string v;
            if (!value(v)) return false;
            if (!hv::parseWhole(v, out.seed)) {
                error = "--seed expects a non-negative integer, got '" + v + "'";
                return false;
            }
            out.hasSeed = true;
        } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            // Options of the game's own tools; the content layer says whether it knows them.
            std::string v;
            if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") v = argv[++i];
            out.contentOptions.emplace_back(std::string(arg.substr(2)), v);
        } else {
            error = "unexpected argument '" + std::string(arg) + "' (see --help)";
            return false;
        }
    }
    if (!out.desktop.screenshotPath.empty() && out.desktop.frames == 0)
        out.desktop.frames = kDefaultCaptureFrames;
    return true;
}

/// The player's display and control settings: HALVORINE_SETTINGS, else the desktop's config
/// folder. A corrupt file is reported once and the defaults apply (the file stays as it is).
hv::DesktopSettings loadSettings(std::string& path) {
    const char* env = std::getenv("HALVORINE_SETTINGS");
    path = env && *env ? env : hv::DesktopSettings::defaultPath(kAppFolder);
    hv::DesktopSettings settings;
    std::string error;
    if (hv::DesktopSettings::load(path, settings, error) ==
        hv::DesktopSettings::LoadResult::Corrupt)
        std::fprintf(stderr, "halvorine: settings file %s not used (%s); defaults apply\n",
                     path.c_str(), error.c_str());
    return settings;
}

/// The player's progress: --prefs, else HALVORINE_PREFS, else the data folder's store.
std::string prefsPath(const std::string& given) {
    if (!given.empty()) return given;
    const char* env = std::getenv("HALVORINE_PREFS");
    return env && *env ? env : hv::PlayerPrefs::defaultPath(kAppFolder);
}

/// Gamepad mappings beside the installed game and in the player's config folder.
std::vector<std::string> controllerDatabases(const std::string& settingsPath) {
    std::vector<std::string> dbs;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        dbs.push_back(
            (exe.parent_path().parent_path() / "share" / kAppFolder / "gamecontrollerdb.txt")
                .string());
    dbs.push_back(
        (std::filesystem::path(settingsPath).parent_path() / "gamecontrollerdb.txt").string());
    return dbs;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions opts;
    std::string error;
    std::string settingsPath;
    const hv::DesktopSettings settings = loadSettings(settingsPath);
    // The stored choices first; the command line overrides them for this run only.
    opts.desktop.fullscreen = settings.fullscreen;
    opts.desktop.width = settings.width;
    opts.desktop.height = settings.height;
    opts.desktop.vsync = settings.vsync;
    opts.desktop.controllerDatabases = controllerDatabases(settingsPath);
    opts.desktop.title = "Halvorine";
    opts.desktop.appName = kAppFolder;
    if (!parse(argc, argv, opts, error)) return fail(error);
    if (opts.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (opts.version) {
        std::puts("halvorine " HALVORINE_VERSION);
        return 0;
    }

    hv::Engine engine(prefsPath(opts.prefsPath), content::kPrefsFormat);
    // The player hears of each kind of store problem once, beside the notice in the menu.
    engine.setUrlOpener(&game::StoreLink::open);
    engine.prefs().setProblemHandler([](hv::StoreProblem, const std::string& line) {
        std::fprintf(stderr, "halvorine: %s\n", line.c_str());
    });
    if (opts.hasSeed) engine.random().seed(opts.seed);
    engine.desktopSettings() = settings;
    engine.setDesktopSettingsPath(settingsPath);
    if (!engine.applyDesktopSettings())
        std::fprintf(stderr, "halvorine: the key bindings in %s clash; the defaults apply\n",
                     settingsPath.c_str());
    content::installSystems(engine);
    content::registerAll(engine);
    if (opts.desktop.debug) {
        std::string ignored;  // the content layer may have no debug tools in this build
        content::applyOption(engine, "debug", "1", ignored);
    }
    for (const auto& [key, value] : opts.contentOptions)
        if (!content::applyOption(engine, key, value, error)) return fail(error);

    std::string scene = opts.scene.empty() ? content::defaultScene(engine) : opts.scene;
    if (!engine.scenes().hasScene(scene)) return fail("no scene named '" + scene + "'");

    hv::DesktopApp app(engine, opts.desktop);
    if (!app.open(error)) {
        if (error.rfind("no display", 0) == 0)
            return fail("no display available; use halvorine-sim (headless) instead");
        return fail(error);
    }
    engine.loadSceneNow(scene);
    return app.run();
}
