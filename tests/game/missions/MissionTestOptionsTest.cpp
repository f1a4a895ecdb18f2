/*
 * Checks the manager's options for launching, winning, losing or skipping a mission without
 * driving to a marker. Each test hands start a function that sets the options on the manager, then
 * steps one frame and reads the result from Config, the car and the scene objects. The timed
 * endings are bracketed by one run to just before five seconds and another to just after.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StartMission.h"
#include "game/player/GyroManage.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// The manager's test options, set on the scene before it starts.
class MissionTestOptionsTest : public MissionWorldTest {
protected:
    void start(std::function<void(game::ManageMission&)> options) {
        TestWorldSpec spec = threeMarkerWorld();
        spec.configure = std::move(options);
        build(spec);
        h.step();
    }
    // Static, so that the option lambdas can call it without capturing the fixture.
    static game::StartMission* markerNamed(const char* name) {
        return object(name)->getComponent<game::StartMission>();
    }
    float topSpeed() { return car().getComponent<VehicleController>()->maxSpeed; }
};

TEST_F(MissionTestOptionsTest,
       DirectLaunchPlaysTheTestMissionAtOnceAndDirectWinEndsItAfterFiveSeconds) {
    // A default-constructed controller supplies the top speed expected once the mission is over.
    const float normalTop = VehicleController().maxSpeed;
    start([](game::ManageMission& m) {
        m.DirectLaunch = true;
        m.DirectWin = true;
        m.TestMission = markerNamed("Marker10");
    });
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    ASSERT_TRUE(Config::currentMISSION.has_value());
    EXPECT_EQ(Config::currentMISSION->Id, 10);
    EXPECT_NEAR(Vector3::distance(car().transform().position(), kStartB), 0, 1e-3f);
    EXPECT_FLOAT_EQ(topSpeed(), kTopSpeedB);
    EXPECT_EQ(GameObject::find("M10-prefab"), nullptr) << "its objects are already in the scene";
    EXPECT_FALSE(marker(1).gameObject().activeSelf());

    // 4.8 seconds stay short of the five-second mark, and the further 0.4 pass it at 5.2.
    run(4.8f);
    EXPECT_NE(Config::Step, Config::stepWinMission);
    run(0.4f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);

    // Set up twice (creation and launch), the world still gets its own top speed back.
    manager().onClickWinEndMission();
    // If the second setup had saved the mission's 77 as the speed to restore, the car would keep
    // 77 here.
    EXPECT_FLOAT_EQ(topSpeed(), normalTop);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());
}

TEST_F(MissionTestOptionsTest, DirectLostLosesTheTestMissionAfterFiveSeconds) {
    start([](game::ManageMission& m) {
        m.DirectLaunch = true;
        m.DirectLost = true;
        m.TestMission = markerNamed("Marker4");
    });
    run(4.8f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    run(0.4f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // The loss changes the step but leaves the mission step in play.
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
}

TEST_F(MissionTestOptionsTest, DirectLaunchOfABeaconMissionForcesTheBeaconsOn) {
    start([](game::ManageMission& m) {
        m.DirectLaunch = true;
        m.TestMission = markerNamed("Marker1");
    });
    EXPECT_TRUE(car().getComponent<game::GyroManage>()->isActive);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf()) << "mission 1 keeps the traffic";
}

// Without the option the car would be moved to the nearest respawn point, here kRespawnA at 100 +
// 30 = 130. IntroCam is set beforehand so that a step written by the manager would show.
TEST_F(MissionTestOptionsTest, DontSpawnMissionLeavesTheCarAndTheStepAlone) {
    RunState::setForTests(Step::IntroCam);
    start([](game::ManageMission& m) { m.DontSpawnMission = true; });
    EXPECT_NEAR(Vector3::distance(car().transform().position(), {0, 1, 0}), 0, 1e-3f);
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
}

}  // namespace
}  // namespace hv::test
