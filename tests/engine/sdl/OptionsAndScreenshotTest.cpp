// Command-line options of the desktop build, screenshot files and where F12 puts them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "DesktopFixture.h"
#include "engine/backend/sdl/DesktopOptions.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace hv::test {
namespace {

OptionResult parseAll(std::vector<const char*> args, DesktopOptions& o, std::string& error) {
    args.insert(args.begin(), "halvorine");
    OptionResult last = OptionResult::NotMine;
    for (int i = 1; i < static_cast<int>(args.size()); ++i) {
        last = parseDesktopOption(static_cast<int>(args.size()), args.data(), i, o, error);
        if (last != OptionResult::Consumed) return last;
    }
    return last;
}

TEST(DesktopOptionsParse, AcceptsEachOption) {
    DesktopOptions o;
    std::string error;
    ASSERT_EQ(parseAll({"--resolution", "800x600", "--fullscreen", "--vsync", "off", "--touch",
                        "--screenshot", "a.png", "--frames", "12", "--debug"},
                       o, error),
              OptionResult::Consumed)
        << error;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.vsync);
    EXPECT_TRUE(o.touch);
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(DesktopOptions{}.width, 1280);
    EXPECT_EQ(DesktopOptions{}.height, 720);
}

TEST(DesktopOptionsParse, RejectsBadValuesWithOneLineNamingTheOption) {
    const std::vector<std::vector<const char*>> bad = {
        {"--resolution", "800"}, {"--resolution", "0x600"}, {"--resolution", "800x600x2"},
        {"--resolution", "axb"}, {"--resolution"},          {"--vsync", "maybe"},
        {"--frames", "0"},       {"--frames", "-3"},        {"--frames", "ten"},
        {"--screenshot"},        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        DesktopOptions o;
        std::string error;
        EXPECT_EQ(parseAll(args, o, error), OptionResult::Error) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(DesktopOptionsParse, LeavesOtherOptionsAlone) {
    DesktopOptions o;
    std::string error;
    const char* argv[] = {"halvorine", "--scene", "Menu"};
    int i = 1;
    EXPECT_EQ(parseDesktopOption(3, argv, i, o, error), OptionResult::NotMine);
    EXPECT_EQ(i, 1);
}

class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Who paces a desktop's frames: a capture never waits, a cap holds with or without vsync, a
// wanted vsync that the driver does not give falls back to the display's rate, and vsync or
// its absence by choice leaves the loop alone (the game's 45 fps phone target never applies).
TEST(FramePacing, CapThenMissingVsyncThenNothing) {
    struct Case {
        FramePacing pacing;
        int hold;
    };
    const Case cases[] = {
        {{true, 45, true, false, 60}, 0},     // capture run: never sleeps
        {{false, 45, true, true, 60}, 45},    // the player's cap with working vsync
        {{false, 30, false, false, 60}, 30},  // the cap without vsync
        {{false, 0, true, true, 60}, 0},      // the swap waits: no sleeping on top
        {{false, 0, true, false, 75}, 75},    // vsync asked, none given: the display's rate
        {{false, 0, true, false, 0}, 60},     // a display that names no rate
        {{false, 0, false, false, 60}, 0},    // vsync off by choice and no cap: uncapped
    };
    for (const Case& c : cases)
        EXPECT_EQ(framesPerSecondToHold(c.pacing), c.hold)
            << "fixed " << c.pacing.fixedStep << " cap " << c.pacing.frameCap << " vsync "
            << c.pacing.vsyncWanted << "/" << c.pacing.vsyncWorks;
}

TEST(ScreenshotFolder, PicturesFolderThenDataFolder) {
    TempDir home;
    EnvVar h("HOME", home.path().string());
    EnvVar data("XDG_DATA_HOME", std::nullopt);
    {
        EnvVar pics("XDG_PICTURES_DIR", home.file("shots"));
        EXPECT_EQ(screenshotFolder("quarry"), home.file("shots"));
    }
    EnvVar pics("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(fs::path(screenshotFolder("quarry")),
              home.path() / ".local/share/quarry/screenshots");
    fs::create_directories(home.path() / "Pictures");
    EXPECT_EQ(fs::path(screenshotFolder("quarry")), home.path() / "Pictures");
}

TEST(ScreenshotFolder, FollowsTheDesktopsLocalisedPicturesFolder) {
    TempDir home;
    EnvVar h("HOME", home.path().string());
    EnvVar pics("XDG_PICTURES_DIR", std::nullopt);
    EnvVar config("XDG_CONFIG_HOME", std::nullopt);
    EnvVar data("XDG_DATA_HOME", std::nullopt);
    fs::create_directories(home.path() / ".config");
    fs::create_directories(home.path() / "Pictures");
    fs::create_directories(home.path() / "Bilder");
    struct Case {
        const char* line;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home.path() / "Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", home.path() / "Pictures"},        // no folder of its own
        {"XDG_PICTURES_DIR=\"$HOME/Gone\"", home.path() / "Pictures"},    // named but missing
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"", home.path() / "Pictures"},  // not named at all
    };
    for (const Case& c : cases) {
        std::ofstream(home.path() / ".config/user-dirs.dirs") << "# written by the desktop\n"
                                                              << c.line << "\n";
        EXPECT_EQ(fs::path(screenshotFolder("quarry")), c.expected) << c.line;
    }
}

TEST(ScreenshotFolder, NumbersNeverOverwrite) {
    TempDir dir;
    std::string first = nextScreenshotPath(dir.path().string(), "quarry");
    EXPECT_EQ(fs::path(first).filename(), "quarry-0001.png");
    std::ofstream(first) << "x";
    std::ofstream(dir.file("quarry-0002.png")) << "x";
    EXPECT_EQ(fs::path(nextScreenshotPath(dir.path().string(), "quarry")).filename(),
              "quarry-0003.png");
}

TEST(ScreenshotWrite, FailsWithoutCrashingOnAnUnwritablePath) {
    Image img{2, 2, std::vector<uint8_t>(16, 255)};
    EXPECT_FALSE(writePng("/proc/no/such/place.png", img));
    EXPECT_FALSE(writePng("x.png", Image{}));
}

class Screenshots : public DesktopTest {
protected:
    /// With a red box before the camera, a screenshot of the next frame: written at the
    /// window's size, the box at its centre and the sky in its corner.
    void expectBoxScreenshot() {
        TempDir dir;
        const std::string path = dir.file("sub/shot.png");
        backend().requestScreenshot(path);
        frames(1);
        ASSERT_TRUE(backend().lastScreenshotOk());
        int w = 0, ht = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &ht, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(ht, kHeight);
        // Rows from the top: the centre is the box, the top-left corner the sky.
        EXPECT_TRUE(near(px + (size_t(ht / 2) * w + w / 2) * 4, Color::red()));
        EXPECT_TRUE(near(px, kSky));
        EXPECT_EQ(px[3], 255);
        stbi_image_free(px);
    }
};

/// The game's own frames: drawn straight into the window, their picture read before the swap.
class WindowFrames : public Screenshots {
protected:
    void configure(DesktopOptions& o) override { o.keepFrames = false; }
};

TEST_F(Screenshots, RequestedFrameIsWrittenAsPngOfTheWindowSize) {
    camera();
    box({0, 0, 0}, Color::red());
    expectBoxScreenshot();
}

TEST_F(WindowFrames, ScreenshotsReadTheWindowAndAFrameReadKeepsTheFramesFromThenOn) {
    camera();
    box({0, 0, 0}, Color::red());
    ASSERT_NO_FATAL_FAILURE(expectBoxScreenshot());
    // The window's picture went with its swap: a read says so instead of giving stale pixels,
    // and the frames that follow are kept for reading.
    EXPECT_EQ(backend().capture().width, 0);
    Texture dst(4, 4, Color32{0, 0, 0, 0});
    EXPECT_FALSE(renderSystem().readPixels(0, 0, 4, 4, dst));
    frames(1);
    const Image img = backend().capture();
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::red()));
    EXPECT_TRUE(near(img.at(2, 2), kSky));
    ASSERT_TRUE(renderSystem().readPixels(kWidth / 2 - 2, kHeight / 2 - 2, 4, 4, dst));
    EXPECT_TRUE(near(reinterpret_cast<const uint8_t*>(&dst.pixels32()[5]), Color::red()));
}

TEST_F(Screenshots, F12WritesNumberedPicturesIntoThePicturesFolder) {
    TempDir dir;
    EnvVar pics("XDG_PICTURES_DIR", dir.path().string());
    camera();
    for (int i = 0; i < 2; ++i) {
        key(SDLK_F12, true);
        frames(1);
        key(SDLK_F12, false);
        frames(1);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "quarry-0001.png"));
    EXPECT_TRUE(fs::exists(dir.path() / "quarry-0002.png"));
}

TEST(DesktopLoop, FramesOptionRunsThatManyFramesWritesTheLastAndQuits) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Harness h;
    TempDir dir;
    DesktopOptions o;
    o.width = 160;
    o.height = 120;
    o.frames = 3;
    o.screenshotPath = dir.file("end.png");
    DesktopApp app(h.engine(), o);
    std::string error;
    if (!app.open(error)) GTEST_SKIP() << "no display: " << error;
    int calls = 0;
    EXPECT_EQ(app.run([&] { ++calls; }), 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(h.engine().time().frameCount, 3);
    EXPECT_TRUE(h.engine().quitRequested());
    int w = 0, hgt = 0, n = 0;
    ASSERT_TRUE(stbi_info(o.screenshotPath.c_str(), &w, &hgt, &n));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(hgt, 120);
}

TEST(DesktopLoop, AnUnwritableScreenshotFailsTheRun) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    Harness h;
    DesktopOptions o;
    o.width = 160;
    o.height = 120;
    o.frames = 2;
    o.screenshotPath = "/proc/no/such/place.png";
    DesktopApp app(h.engine(), o);
    std::string error;
    if (!app.open(error)) GTEST_SKIP() << "no display: " << error;
    EXPECT_EQ(app.run(), 1);
    EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace
}  // namespace hv::test
