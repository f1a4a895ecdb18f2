/*
 * Builds an engine from the run's options, steps it by a fixed time and gathers the outcome as
 * JSON. setUp has to succeed first, because it creates the script and the engine that the other
 * methods dereference without a check. runFrames gives the input script and then the autopilot
 * their turn before each engine frame. The report reads the state left behind at the moment of the
 * call, so it can be taken after any number of frames.
 */
#include "app/runner/SimRunner.h"

#include <cstdlib>
#include <filesystem>

#include "app/runner/InputScript.h"
#include "app/runner/Quoted.h"
#include "autoplay/MissionAutoplay.h"
#include "content/ContentRegistry.h"
#include "engine/core/Api.h"
#include "engine/core/Json.h"
#include "game/ui/GenerateMap.h"

namespace hv::sim {

class SimRunner::Script : public InputScript {};

SimRunner::SimRunner(SimOptions options) : options_(std::move(options)) {}

// The engine goes first, while the folder of its preference file still exists. The error code
// overload keeps a failed removal from throwing out of the destructor. With a prefsPath given,
// tempPrefsDir_ stays empty and nothing is deleted.
SimRunner::~SimRunner() {
    engine_.reset();
    if (!tempPrefsDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempPrefsDir_, ec);
    }
}

bool SimRunner::setUp(std::string& error) {
    std::string prefs = options_.prefsPath;
    if (prefs.empty()) {
        // A private store: a headless run never reads or writes the player's progress.
        std::string templ =
            (std::filesystem::temp_directory_path() / "halvorine-sim-XXXXXX").string();
        // mkdtemp replaces the X's inside templ's own buffer, so from here on templ holds the real
        // folder name.
        if (!mkdtemp(templ.data())) {
            error = "cannot create a temporary folder for the preference store";
            return false;
        }
        tempPrefsDir_ = templ;
        prefs = templ + "/prefs.txt";
    }
    script_ = std::make_unique<Script>();
    if (!options_.inputFile.empty() && !script_->load(options_.inputFile, error)) return false;
    for (auto& [key, at] : options_.keyPresses)
        script_->addKeyPress(*keyFromName(key), at);
    for (auto& [axis, value] : options_.heldAxes)
        script_->addAxisHold(axis, value);

    engine_ = std::make_unique<Engine>(prefs, content::kPrefsFormat);
    // Seeded before systems, options and scene, so numbers drawn from this generator during set-up
    // repeat for the same seed too.
    engine_->random().seed(options_.seed);
    ScreenState& screen = engine_->screen();
    screen.width = options_.screenWidth;
    screen.height = options_.screenHeight;
    screen.dpi = options_.dpi;
    screen.touchPlatform = options_.touch;
    content::installSystems(*engine_);
    content::registerAll(*engine_);
    std::string mapFolder;
    // Applied in the order given and before the scene loads; the first failure ends the set-up.
    // The map folder is only remembered here, because its tool needs the loaded scene.
    for (auto& [key, value] : options_.extra) {
        // The autopilot is the runner's own tool; the game's options go to the content.
        if (key == "autoplay") {
            autoplay::AutoplayOptions run;
            if (!autoplay::parseAutoplay(value, run, error)) return false;
            autoplay::MissionAutoplay::install(*engine_, run);
        } else if (key == "generate-map") {
            mapFolder = value;
        } else if (!content::applyOption(*engine_, key, value, error)) {
            return false;
        }
    }
    std::string scene = options_.scene.empty() ? content::defaultScene(*engine_) : options_.scene;
    if (!engine_->loadSceneNow(scene)) {
        error = "unknown scene " + quoteToken(scene);
        return false;
    }
    return mapFolder.empty() || generateMap(mapFolder, error);
}

bool SimRunner::generateMap(const std::string& dataFolder, std::string& error) {
    // The development tool as the scene would hold it, pressed once the markers are in place.
    auto* tool = createObject("GenerateMap")->addComponent<game::GenerateMap>();
    tool->dataFolder = dataFolder;
    if (tool->allLevelPositions.empty()) {
        error = "--generate-map: the scene has no mission markers";
        return false;
    }
    if (!tool->Generate()) {
        error = "--generate-map: cannot write '" + tool->outputPath() + "'";
        return false;
    }
    Log::info("marker image written to " + tool->outputPath());
    return true;
}

void SimRunner::addReportSection(std::string key, std::function<void(JsonWriter&)> write) {
    ownSections_.emplace_back(std::move(key), std::move(write));
}

// A quit raised during a frame still lets that frame finish and count; the remaining ones are
// skipped. framesRun_ adds up over calls and can therefore end below the number asked for.
void SimRunner::runFrames(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
        // Events are due by the time the coming frame reaches.
        script_->apply(engine_->time().unscaledTime + options_.dt, engine_->input());
        if (auto* run = autoplay::MissionAutoplay::find()) run->beforeFrame(*engine_);
        engine_->frame(options_.dt);
        ++framesRun_;
    }
}

std::string SimRunner::report() const {
    JsonWriter j;
    j.beginObject();
    j.key("scene").value(engine_->scenes().activeSceneName());
    j.key("frames").value(framesRun_);
    j.key("time").value(engine_->time().unscaledTime);
    j.key("gameTime").value(engine_->time().time);
    j.key("objects").value(engine_->world().liveObjectCount());
    j.key("found").beginObject();
    for (const std::string& name : options_.finds) {
        j.key(name);
        GameObject* g = nullptr;
        for (auto& o : engine_->world().objects()) {
            // Names need not be unique. Of an inactive, an active and another active match, the
            // second is reported: it replaces the inactive one, and nothing replaces an active
            // one.
            if (!o->isDestroyed() && o->name == name) {
                // Prefer an active one; report an inactive one when that is all there is.
                if (!g || (!g->activeInHierarchy() && o->activeInHierarchy())) g = o.get();
            }
        }
        // The key stays in the report with null, which tells a missing object from an inactive
        // one.
        if (!g) {
            j.null();
            continue;
        }
        Vector3 p = g->transform().position();
        j.beginObject();
        j.key("active").value(g->activeInHierarchy());
        j.key("position").beginArray().value(p.x).value(p.y).value(p.z).endArray();
        j.endObject();
    }
    j.endObject();
    // The key is written here, so a section's writer has to emit exactly one value. The same holds
    // for ownSections_ below.
    for (const auto& section : content::reportSections()) {
        j.key(section.key);
        section.write(j);
    }
    if (const auto* run = autoplay::MissionAutoplay::find()) {
        j.key("autoplay");
        run->writeReport(j);
    }
    for (const auto& [key, write] : ownSections_) {
        j.key(key);
        write(j);
    }
    j.key("log").beginArray();
    for (const std::string& line : engine_->log().lines())
        j.value(line);
    j.endArray();
    j.endObject();
    return j.str();
}

}  // namespace hv::sim
