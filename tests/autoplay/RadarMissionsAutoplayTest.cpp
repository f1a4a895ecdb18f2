/*
 * Plays radar chases from start to end in a headless simulator and checks how they finish. Each
 * test calls play() first: it resets the shared Config, builds a fresh runner in runner_, runs a
 * fixed number of frames and hands back the result. The assertions then read that same runner and
 * the static Config, so they have to come before TearDown, which destroys the runner and resets
 * Config again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner/SimRunner.h"
#include "autoplay/MissionAutoplay.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneLookup.h"

namespace {

using autoplay::MissionAutoplay;
using game::Config;

// The radar chases played headless from their markers, as `halvorine-sim --autoplay` plays
// them, at the frame time of the other autoplay scenarios.
class RadarChase : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30;
    // 150 simulated seconds, about 4500 frames; a mission still undecided by then fails the done
    // check in play().
    static constexpr int kFrames = static_cast<int>(150 / kDt);

    const autoplay::AutoplayResult& play(const std::string& autoplay) {
        Config::resetForTests();
        hv::sim::SimOptions o;
        o.scene = "FreeFlight";
        o.dt = kDt;
        o.frames = kFrames;
        o.extra = {{"autoplay", autoplay}};
        runner_ = std::make_unique<hv::sim::SimRunner>(o);
        std::string error;
        EXPECT_TRUE(runner_->setUp(error)) << error;
        runner_->runFrames(kFrames);
        const MissionAutoplay& run = *MissionAutoplay::find();
        EXPECT_TRUE(run.result().done) << "stopped in phase " << run.phase();
        return run.result();
    }
    void TearDown() override {
        runner_.reset();
        Config::resetForTests();
    }

    std::unique_ptr<hv::sim::SimRunner> runner_;
};

class RadarChaseWins : public RadarChase, public ::testing::WithParamInterface<int> {};

TEST_P(RadarChaseWins, AStarPickedUpThenTheArrestFromItsMarker) {
    const int id = GetParam();
    const auto& r = play("mission:" + std::to_string(id));
    EXPECT_TRUE(r.won) << r.reason;
    EXPECT_GE(r.stars, 2);
    // The score text is one less than the stars, so the minimum of 2 stars goes with "1".
    EXPECT_EQ(r.score, std::to_string(r.stars - 1));
    EXPECT_EQ(Config::currentScore2, 100) << "won by the arrest, not by a wreck";
    EXPECT_EQ(Config::winNbStar, r.stars);
    EXPECT_EQ(runner_->engine().prefs().getInt(game::PrefKeys::mission(id), 0), r.stars);
    const std::string report = runner_->report();
    EXPECT_NE(report.find("\"arrestPercent\":100"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(RadarMissions, RadarChaseWins, ::testing::Values(2, 9, 15, 21),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

TEST_F(RadarChase, NotChasingLetsTheSpeederGetAwayAndLoses) {
    // play() expects the run to be done here too, so the loss has to end the mission; merely
    // running out of frames fails.
    const auto& r = play("mission:9,wait");
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.reason, "罪犯逃走了!");
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // At the end of its route, well away from the radar it passed.
    EXPECT_GT(r.time, 30);
    EXPECT_EQ(Config::currentScore2, 0);
    EXPECT_TRUE(game::findObjectAnywhere("LostBox")->activeInHierarchy());
}

}  // namespace
