#pragma once

// The world scene played headless by the autopilot, as `halvorine-sim --autoplay` does: the
// fixture of the autoplay scenario tests. `AutoplayWins` is parameterised by mission id; each
// group of missions instantiates it in its own file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner/SimRunner.h"
#include "autoplay/MissionAutoplay.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"

namespace autoplay::test {

inline constexpr float kDt = 1.0f / 30;
/// Room for the opening, the marker, the loading dialog and three minutes of mission.
inline constexpr int kMaxFrames = static_cast<int>(200 / kDt);

class AutoplayRun : public ::testing::Test {
protected:
    void start(const std::string& autoplay) {
        game::Config::resetForTests();
        hv::sim::SimOptions o;
        o.scene = "FreeFlight";
        o.dt = kDt;
        o.frames = kMaxFrames;
        o.extra = {{"autoplay", autoplay}};
        runner_ = std::make_unique<hv::sim::SimRunner>(o);
        std::string error;
        ASSERT_TRUE(runner_->setUp(error)) << error;
    }
    void TearDown() override {
        runner_.reset();
        game::Config::resetForTests();
    }
    const MissionAutoplay& autoplay() const { return *MissionAutoplay::find(); }
    hv::Engine& engine() { return runner_->engine(); }
    /// Runs until the autopilot has an outcome (or the frames run out).
    void playToTheEnd() {
        runner_->runFrames(kMaxFrames);
        ASSERT_TRUE(autoplay().result().done) << "stopped in phase " << autoplay().phase();
    }
    static game::StartMission* marker(int id) {
        auto* m = game::findObjectAnywhere("Missions")->getComponent<game::ManageMission>();
        for (const auto& ref : m->allMission)
            if (ref->ID == id) return ref.get();
        return nullptr;
    }

    std::unique_ptr<hv::sim::SimRunner> runner_;
};

class AutoplayWins : public AutoplayRun, public ::testing::WithParamInterface<int> {};

}  // namespace autoplay::test
