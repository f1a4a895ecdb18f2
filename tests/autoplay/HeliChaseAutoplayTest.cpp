#include "autoplay/AutoplayRun.h"
#include "game/missions/FollowMeCopter.h"

namespace autoplay::test {
namespace {

using game::Config;

// The three helicopter chases, each followed to the parking lot.
INSTANTIATE_TEST_SUITE_P(HeliChases, AutoplayWins, ::testing::Values(3, 14, 24),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

TEST_F(AutoplayRun, ACarThatStopsLosesTheChaseOnceTheHelicopterIsOutOfReach) {
    start("mission:3,wait");
    playToTheEnd();
    const auto& r = autoplay().result();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.reason, "你已经跑得远远的了...");
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // Not in the three seconds of grace; soon after, at the helicopter's pace.
    EXPECT_GT(r.time, 3);
    EXPECT_LT(r.time, 20);
    const auto* chase = hv::GameObject::find("AI")->getComponent<game::FollowMeCopter>();
    EXPECT_GT(chase->distance, chase->DistanceFailed);
    EXPECT_FALSE(chase->StopScoring);
}

}  // namespace
}  // namespace autoplay::test
