#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoplayRun.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneLookup.h"

namespace autoplay::test {
namespace {

using game::Config;

// The escorts 5 and 17, the race 6, the wrong-way bridge 11 and the gangster chases 12 and 13,
// each won from its marker by the autopilot (the test itself is in FirstMissionsAutoplayTest).
INSTANTIATE_TEST_SUITE_P(AiCarMissions, AutoplayWins, ::testing::Values(5, 6, 11, 12, 13, 17),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

TEST_F(AutoplayRun, LettingThePresidentDriveOffLosesTheEscort) {
    start("mission:5,wait");
    playToTheEnd();
    const auto& r = autoplay().result();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.reason, "你已经跑得远远的了...");
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // 60 display metres (90 units) opens within ten seconds of the limousine pulling away.
    EXPECT_LT(r.time, 15);
    EXPECT_EQ(engine().prefs().getInt(game::PrefKeys::mission(5), 0), 0);
    // The distance line counted the gap while it opened.
    EXPECT_GT(Config::currentScore, 30);
}

TEST_F(AutoplayRun, StandingStillInTheRaceLosesItWhenTheLastRivalFinishes) {
    start("mission:6,wait");
    playToTheEnd();
    const auto& r = autoplay().result();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.reason, "你是最后一个");
    // A lap of the ring takes the rivals more than two minutes.
    EXPECT_GT(r.time, 120);
    EXPECT_TRUE(game::findObjectAnywhere("LostBox")->activeInHierarchy());
    EXPECT_EQ(Config::currentScore2, 4);
    EXPECT_EQ(Config::currentScore, 0);
}

}  // namespace
}  // namespace autoplay::test
