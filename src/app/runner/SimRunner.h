#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/SimOptions.h"
#include "engine/core/Engine.h"

namespace hv {
class JsonWriter;
}

namespace hv::sim {

/// Plays a scene headless with a fixed frame time and writes the JSON report. The same class
/// backs the halvorine-sim executable and the C++ scenario tests.
class SimRunner {
public:
    explicit SimRunner(SimOptions options);
    ~SimRunner();

    /// Creates the engine, loads the scene and input; false with a one-line error.
    bool setUp(std::string& error);
    /// Runs `frames` frames (applying the input script and the per-frame hooks).
    void runFrames(int frames);
    /// Runs the frames the options ask for.
    void runAll() { runFrames(options_.frames); }
    /// The report of the run so far.
    std::string report() const;
    /// Adds a section of the executable's own to the report, after the content's.
    void addReportSection(std::string key, std::function<void(JsonWriter&)> write);

    Engine& engine() { return *engine_; }
    const SimOptions& options() const { return options_; }

private:
    /// --generate-map: the marker image of the loaded scene, beside `dataFolder`.
    bool generateMap(const std::string& dataFolder, std::string& error);

    SimOptions options_;
    std::string tempPrefsDir_;
    std::unique_ptr<Engine> engine_;
    class Script;
    std::unique_ptr<Script> script_;
    int framesRun_ = 0;
    std::vector<std::pair<std::string, std::function<void(JsonWriter&)>>> ownSections_;
};

}  // namespace hv::sim
