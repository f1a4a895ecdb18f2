/*
 * Follows ManageMission through its states in a small world with three markers: free drive,
 * loading, running mission, win, loss, crash and refuel stop. The tests move the car into a marker
 * or call the dialogs' click handlers directly, run the clock past the delays, and compare
 * Config's two step values, the visible panels and the car's place. What a launch changes in the
 * world, such as traffic, top speed, camera angle and markers, has to come back when the mission
 * is left. Where the car ends up depends on the way out: an abort sends it to a respawn point, a
 * win leaves it where it is.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StartMission.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/ui/LoadingMissionGui.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// Compares each axis separately, so a failure names the coordinate that is off.
void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

bool guiShows(const std::string& text) {
    return GuiSystem::current()->findText(text) != nullptr;
}

class ManageMissionTest : public MissionWorldTest {
protected:
    // The base fixture has to be ready before the world is built. The step then lets the scene
    // start, which puts the car at its respawn point.
    void SetUp() override {
        MissionWorldTest::SetUp();
        build(threeMarkerWorld());
        h.step();
    }
    float cameraHeight() {
        return object("Main Camera")->getComponent<game::CameraMove>()->currentHeight;
    }
    Rigidbody& body() { return *car().getComponent<Rigidbody>(); }
    game::PlayerMove& move() { return *car().getComponent<game::PlayerMove>(); }
    bool controlsShown() { return object("AllControls")->activeSelf(); }

    /// Drives into marker A and waits for the loading dialog.
    void loadA() {
        // Entering the marker is all it takes to begin loading; no call to the manager is needed.
        teleport(kInsideA);
        ASSERT_EQ(Config::Step, Config::stepLoadingMission);
        run(1.6f);
        ASSERT_TRUE(loadingShown());
    }
    // Ends in the running mission with the car placed but not yet driven, so the step is
    // stepInGameButNotReady while MissionStep is mstepInGame.
    void launchA() {
        loadA();
        manager().onClickLaunchMission();
        h.step();
    }
};

TEST_F(ManageMissionTest, SceneStartPutsTheCarAtTheNearestRespawnPointInFreeDrive) {
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    expectNear(car().transform().position(), kRespawnA);
    EXPECT_NEAR(car().transform().eulerAngles().y, 90, 1e-2f);
    // The camera height is set from the car's new height plus 30, so it must follow each time the
    // car is placed.
    EXPECT_FLOAT_EQ(cameraHeight(), kRespawnA.y + 30);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(Config::showGUI);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(marker(i).gameObject().activeSelf());
}

TEST_F(ManageMissionTest, PreLaunchLoadsTheMarkersMissionAndOpensTheDialogAfterTheDelay) {
    teleport(kInsideA);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    ASSERT_TRUE(Config::currentMISSION.has_value());
    EXPECT_EQ(Config::currentMISSION->Id, 4);
    EXPECT_EQ(Config::nbMission, 4);
    EXPECT_EQ(manager().currentMissionStart.get(), &marker(0));
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(Config::showGUI);
    EXPECT_TRUE(manager().gameObject().getComponent<AudioSource>()->isPlaying());

    // The two waits lie on either side of the 1.5-second pause: closed after 1.4 seconds, open
    // after 1.6.
    run(1.4f);
    EXPECT_FALSE(loadingShown());
    run(0.2f);
    EXPECT_TRUE(loadingShown());
    // The same box serves two purposes: mode 0 is the mission dialog, mode 1 the refuel dialog.
    EXPECT_EQ(object("LoadingMissionBox")->getComponent<game::LoadingMissionGui>()->mode(), 0);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
}

TEST_F(ManageMissionTest, AbortDuringLoadingCancelsTheDialogAndRestoresThePoseAtRest) {
    // A turn of 30 degrees makes the saved rotation differ from an unturned car, so that the check
    // on the restored rotation means something.
    car().transform().setRotation(Quaternion::euler(0, 30, 0));
    teleport(kInsideA);
    const Vector3 savedPos = car().transform().position();
    const Quaternion savedRot = car().transform().rotation();
    // Pushes the car away while loading goes on. At a speed of about 6.3 it covers some 3 units in
    // half a second, so the abort has a real displacement to undo.
    body().setVelocity({6, 0, 2});
    body().setAngularVelocity({0, 1, 0});
    run(0.5f);
    ASSERT_GT(Vector3::distance(car().transform().position(), savedPos), 1.0f);

    manager().onClickAbortMission();
    expectNear(car().transform().position(), savedPos);
    EXPECT_NEAR(Quaternion::angle(car().transform().rotation(), savedRot), 0, 1e-2f);
    EXPECT_FLOAT_EQ(cameraHeight(), savedPos.y + 30);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(controlsShown());

    // Two seconds carry the clock past the moment the dialog was due. The car stands inside marker
    // A again all this time, and the step shows that this does not start the loading anew.
    run(2.0f);
    EXPECT_FALSE(loadingShown()) << "the pending dialog call was cancelled";
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    expectNear(car().transform().position(), savedPos);
    // The push given above must be gone too; putting back the place alone would let the car slide
    // off again.
    EXPECT_NEAR(body().velocity().magnitude(), 0, 1e-4f);
    EXPECT_NEAR(body().angularVelocity().magnitude(), 0, 1e-4f);
}

TEST_F(ManageMissionTest, LaunchPlacesTheCarInstantiatesTheTemplateAndChangesTheWorld) {
    auto* vehicle = car().getComponent<VehicleController>();
    // Top speed and camera angle are read before the launch, because they are the values to
    // compare with during the mission and after it.
    const float normalTop = vehicle->maxSpeed;
    auto* cam = object("Main Camera")->getComponent<game::CameraMove>();
    const float normalAngle = cam->AngleDefault;
    launchA();

    expectNear(car().transform().position(), kStartA);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_TRUE(controlsShown());
    GameObject* mission = GameObject::find("M4-prefab");
    ASSERT_NE(mission, nullptr);
    EXPECT_NE(mission->transform().find("Mission"), nullptr);
    EXPECT_FALSE(object("TrafficCarsContainer")->activeSelf()) << "mission 4 drops the traffic";
    EXPECT_FALSE(object("ChurchSquareBenches")->activeSelf());
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, normalTop) << "Speed_M 0 keeps the top speed";
    EXPECT_FLOAT_EQ(cam->AngleDefault, 14);
    // All three markers disappear, not just the launched one, so no other mission can be entered
    // from within this one.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(marker(i).gameObject().activeSelf());

    // Leaving the running mission: the world comes back, the car goes to the respawn point.
    manager().onClickAbortMission();
    h.step();
    EXPECT_EQ(GameObject::find("M4-prefab"), nullptr);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());
    EXPECT_TRUE(object("ChurchSquareBenches")->activeSelf());
    EXPECT_FLOAT_EQ(cam->AngleDefault, normalAngle);
    expectNear(car().transform().position(), kRespawnA);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(marker(i).gameObject().activeSelf());
}

// Plays two missions in a row, so that a setting left over from the first would show up in the
// second. Mission 10 brings its own top speed, and mission 1 must run with the normal one again.
TEST_F(ManageMissionTest, MissionSetUpFollowsTheCatalogueAndTheMarker) {
    auto* vehicle = car().getComponent<VehicleController>();
    const float normalTop = vehicle->maxSpeed;
    auto* gyro = car().getComponent<game::GyroManage>();

    // Mission 10: own top speed, no traffic, beacons left alone.
    teleport({-300, 0.8f, 0});
    run(1.6f);
    manager().onClickLaunchMission();
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, kTopSpeedB);
    EXPECT_FALSE(object("TrafficCarsContainer")->activeSelf());
    EXPECT_FALSE(gyro->isActive);
    manager().onClickAbortMission();
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, normalTop);
    expectNear(car().transform().position(), kRespawnB);

    // Mission 1: traffic kept, beacons forced on.
    teleport({0, 0.8f, 400});
    run(1.6f);
    manager().onClickLaunchMission();
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());
    EXPECT_TRUE(gyro->isActive);
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, normalTop);
}

TEST_F(ManageMissionTest, WinStopsTheCarAndAfterTheWinItStaysWhereTheMissionEnded) {
    launchA();
    // Mission 4 does not switch the beacons on itself. They are forced on here so that the win has
    // something to switch off.
    car().getComponent<game::GyroManage>()->SetForceGyro(true);
    const Vector3 end{140, 0.5f, 95};
    teleport(end);

    manager().WinMission();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_FALSE(car().getComponent<game::GyroManage>()->isActive) << "beacons off";
    // Only the amount of steering is fixed; the absolute value accepts either side.
    EXPECT_FLOAT_EQ(std::abs(move().steerInput()), 0.6f) << "wheels turned";
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(Config::showGUI);
    // The win dialog opens after a delay, unlike the loss dialog, which the tests below find open
    // right after the call.
    run(1.2f);
    EXPECT_TRUE(panelShown("WinBox"));

    manager().onClickWinEndMission();
    h.step();
    expectNear(car().transform().position(), end);
    EXPECT_FALSE(panelShown("WinBox"));
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(GameObject::find("M4-prefab"), nullptr);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(marker(0).gameObject().activeSelf());
}

TEST_F(ManageMissionTest, RetryFromTheWinDialogLoadsTheMissionAgainAtOnce) {
    launchA();
    const Vector3 end{150, 0.5f, 80};
    teleport(end);
    manager().WinMission();
    run(1.2f);
    manager().onClickRetryMission();
    EXPECT_FALSE(panelShown("WinBox"));
    // No time has run since the click, so the dialog must open within it and skip the pause that
    // follows entering a marker.
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    h.step();
    EXPECT_EQ(GameObject::find("M4-prefab"), nullptr);
    // The retry leaves the car where the mission ended; it goes back to the start point only with
    // the next launch.
    expectNear(car().transform().position(), end);
}

// With no mission running there is nothing to load again, so the retry only puts the car back on
// the road.
TEST_F(ManageMissionTest, LossInFreeDriveThenRetryRespawnsAtTheNearestPoint) {
    teleport({-280, 0.5f, -20});  // nearer to marker B's respawn point than to A's
    manager().LostMission();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(panelShown("LostBox"));
    EXPECT_FALSE(controlsShown());

    manager().onClickLostEndRetry();
    EXPECT_FALSE(panelShown("LostBox"));
    expectNear(car().transform().position(), kRespawnB);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(loadingShown());
}

TEST_F(ManageMissionTest, RetryAfterAMissionLossReopensTheLoadingDialogAtOnce) {
    launchA();
    const Vector3 end{120, 0.5f, 120};
    teleport(end);
    manager().LostMission();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame) << "a loss leaves the mission step";

    manager().onClickLostEndRetry();
    EXPECT_TRUE(loadingShown()) << "no 1.5-second pause";
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    h.step();
    expectNear(car().transform().position(), end);
    EXPECT_EQ(GameObject::find("M4-prefab"), nullptr);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());

    // A second launch must work like the first: it creates a new instance of the template and puts
    // the car at the start point again.
    manager().onClickLaunchMission();
    EXPECT_NE(GameObject::find("M4-prefab"), nullptr);
    expectNear(car().transform().position(), kStartA);
}

TEST_F(ManageMissionTest, AbortFromTheLossDialogOfAMissionGoesToItsRespawnPoint) {
    launchA();
    teleport({400, 0.5f, 400});
    manager().LostMission();
    manager().onClickLostEndAbort();
    h.step();
    expectNear(car().transform().position(), kRespawnA);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(GameObject::find("M4-prefab"), nullptr);
}

// A crash shares the step stepFinFailed with a loss but has a panel of its own. The same retry
// handler has to close whichever of the two is open.
TEST_F(ManageMissionTest, CrashOpensTheCrashDialog) {
    manager().ZhuangChe();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(panelShown("ZhuangCheBox"));
    EXPECT_FALSE(panelShown("LostBox"));
    manager().onClickLostEndRetry();
    EXPECT_FALSE(panelShown("ZhuangCheBox"));
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(ManageMissionTest, ACrashAfterTheWinLeavesTheWinStanding) {
    launchA();
    manager().WinMission();
    manager().ZhuangChe();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    // The win dialog is still pending when the crash comes. The wait shows that the crash neither
    // cancels it nor opens its own panel.
    run(1.2f);
    EXPECT_TRUE(panelShown("WinBox"));
    EXPECT_FALSE(panelShown("ZhuangCheBox"));
}

TEST_F(ManageMissionTest, CrashWhileLoadingDropsThePendingDialogAndRetryLoadsCleanly) {
    auto* vehicle = car().getComponent<VehicleController>();
    const float normalTop = vehicle->maxSpeed;
    // This is marker B with mission 10, the one with its own top speed. The speed is applied only
    // at launch, which never happens here, so the retry must leave the vehicle's value as it was.
    teleport({-300, 0.8f, 0});
    manager().ZhuangChe();
    run(2.0f);
    EXPECT_TRUE(panelShown("ZhuangCheBox")) << "the loading dialog must not open over it";
    EXPECT_FALSE(loadingShown());
    manager().onClickLostEndRetry();
    EXPECT_TRUE(loadingShown());
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, normalTop) << "nothing was set up, nothing restored";
}

TEST_F(ManageMissionTest, RefuelStopShowsTheBannerThenTheRefuelDialog) {
    // The step is set directly, as if the car were being driven, which spares the test a real
    // start.
    RunState::setForTests(Step::InGame);
    manager().LoadingRefuel();
    EXPECT_EQ(Config::Step, Config::stepRefuel);
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(Config::showGUI);
    h.step();
    EXPECT_TRUE(guiShows("需要加油!"));

    // The refuel dialog waits longer than the mission dialog: still closed after 1.6 seconds, open
    // after 1.9. The banner is visible in the meantime and goes when the dialog comes.
    run(1.6f);
    EXPECT_FALSE(loadingShown());
    run(0.3f);
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(object("LoadingMissionBox")->getComponent<game::LoadingMissionGui>()->mode(), 1);
    h.step();
    EXPECT_FALSE(guiShows("需要加油!"));

    manager().onClickLoadingRefuelEnd();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(Config::showGUI);
}

}  // namespace
}  // namespace hv::test
