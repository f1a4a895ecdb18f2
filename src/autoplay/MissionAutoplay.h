#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/CarDriver.h"
#include "autoplay/MissionTactic.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace game {
class StartMission;
}

namespace autoplay {

/// What an autoplay run does.
struct AutoplayOptions {
    int mission = 1;  ///< the mission's id (its marker's ID)
    /// Start the mission's clock with one touch of throttle, then leave the car standing.
    bool wait = false;
    /// Drive straight along the roads through the mission's targets at the car's top speed,
    /// whatever the mission asks for (what a careless player would do).
    bool rush = false;
    /// Simulated seconds a mission may take before the run gives up.
    float giveUpSeconds = 240;
};

/// Parses the value of --autoplay: "mission:N", "mission:N,wait" to start the clock and
/// leave the car standing, or "mission:N,rush" to drive the plain route at full speed. False with a
/// one-line `error` otherwise.
bool parseAutoplay(const std::string& value, AutoplayOptions& out, std::string& error);

/// The outcome of an autoplay run.
struct AutoplayResult {
    bool done = false;  ///< the mission was won or lost (or the run gave up)
    bool won = false;
    int stars = 0;       ///< Config::winNbStar of a win
    std::string score;   ///< Config::winScore at the end
    float time = 0;      ///< simulated seconds from the go button to the end
    std::string reason;  ///< why a lost run was lost (the HUD's failure explanation)
    /// The car once a second while the mission runs: simulated seconds since the go button,
    /// position (x, z), forward speed.
    struct Sample {
        float t, x, z, speed;
    };
    std::vector<Sample> trace;
    float topSpeed = 0;  ///< fastest forward speed reached in the mission
};

/// Plays one mission of the world scene by itself, as a player would: it puts the car at the
/// mission marker's respawn point, drives into the marker, presses the loading dialog's go
/// button through the GUI, then drives the mission along the world's roads through its
/// targets (the lit checkpoint and the ones after it, the goal, the accident scene, the objects
/// to clear), slowing for turns and stopping where the mission wants the car stopped. Input
/// goes through the held axes that the car's keyboard input reads, so the car's own commands
/// and rules apply. A tool of the headless runner and the scenario tests: installed into an
/// engine by --autoplay, ticked before each frame.
class MissionAutoplay : public hv::Subsystem {
public:
    explicit MissionAutoplay(AutoplayOptions options) : options_(options) {}

    /// Installs a run into `engine` (replacing none: one run per engine).
    static MissionAutoplay& install(hv::Engine& engine, AutoplayOptions options);
    /// The current engine's run, or nullptr.
    static MissionAutoplay* find();

    /// One step of the run; call before each engine frame.
    void beforeFrame(hv::Engine& engine);

    const AutoplayOptions& options() const { return options_; }
    const AutoplayResult& result() const { return result_; }
    /// Where the run is: "world", "marker", "loading", "driving", "ending", "done".
    const char* phase() const;
    const CarDriver& driver() const { return driver_; }
    /// Writes the "autoplay" report section.
    void writeReport(hv::JsonWriter& j) const;

private:
    enum class Phase { World, Marker, Loading, Driving, Ending, Done };

    void enter(Phase p, float now);
    bool worldReady() const;
    game::StartMission* marker() const;
    void approachMarker(hv::Engine& engine);
    void pressGo();
    void planMission(hv::Engine& engine);
    void finish(hv::Engine& engine, bool won, const std::string& reason);
    TacticFrame tacticFrame(hv::Engine& engine, hv::GameObject& car, hv::GameObject& mission);

    AutoplayOptions options_;
    AutoplayResult result_;
    Phase phase_ = Phase::World;
    float phaseStart_ = 0;
    float goTime_ = 0;
    bool planned_ = false;
    int replans_ = 0;
    float stuckSince_ = -1;
    float nextSample_ = 0;
    CarDriver driver_;
    /// How this mission is played, chosen when it starts.
    std::unique_ptr<MissionTactic> tactic_;
    hv::Ref<hv::GameObject> car_;
};

}  // namespace autoplay
