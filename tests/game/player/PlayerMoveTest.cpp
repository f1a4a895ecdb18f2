/*
 * Checks the commands of PlayerMove on a car instantiated from car/Car1, without any input
 * component: the tests call Forward, Turn, Reset, ShowMap, RotateView, ResetView and Breaks
 * directly. Whether a command acts depends on the shared Config::Step, and effects are read from
 * the vehicle inputs, the camera, the beacons and the recordings of the fake GUI and map. SetUp
 * creates the camera, GUI and map objects before it calls StartMe, because StartMe links to them
 * and copies the response curves from the camera object.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/RunState.h"
#include "game/player/CameraMove.h"
#include "game/player/CarPhysics.h"
#include "game/player/ControlSettings.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

class PlayerMoveTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* cam = createObject("Main Camera");
        camera = cam->addComponent<game::CameraMove>();
        settings = cam->addComponent<game::ControlSettings>();
        gui = createObject("GuiControl")->addComponent<FakeGui>();
        map = createObject("MapButton")->addComponent<FakeMap>();
        GameObject* car = instantiate("car/Car1");
        ASSERT_NE(car, nullptr);
        car->name = "Player";
        pm = car->getComponent<game::PlayerMove>();
        vehicle = car->getComponent<VehicleController>();
        physics = car->getComponent<game::CarPhysics>();
        gyro = car->getComponent<game::GyroManage>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // these pointers unchecked.
        ASSERT_TRUE(pm && vehicle && physics && gyro);
        pm->StartMe();
    }

    // Puts the car in step 1 with the start-up brake already released.
    void driving(float speed) {
        RunState::setForTests(Step::InGame);
        // With isBreaking still true, the next Forward would keep the brake at breakForce whatever
        // the throttle, and hide the effect under test.
        pm->isBreaking = false;
        vehicle->brakeInput = 0;
        // The speed is written directly, as no physics runs between the calls. Its sign is the
        // direction: positive rolls forward, negative backward.
        physics->Speed = speed;
    }

    game::CameraMove* camera = nullptr;
    // Source of the four response curves that StartMe copies into the car.
    game::ControlSettings* settings = nullptr;
    FakeGui* gui = nullptr;
    FakeMap* map = nullptr;
    game::PlayerMove* pm = nullptr;
    VehicleController* vehicle = nullptr;
    game::CarPhysics* physics = nullptr;
    game::GyroManage* gyro = nullptr;
};

TEST_F(PlayerMoveTest, StartMeHoldsTheBrakeAndCopiesTheCurvesOfTheCamera) {
    EXPECT_TRUE(pm->isBreaking);
    EXPECT_EQ(vehicle->brakeInput, pm->breakForce);
    // The curves are compared by their values at three inner points.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        EXPECT_EQ(pm->FORWARD_CURVE(t), settings->FORWARD_CURVE(t));
        EXPECT_EQ(pm->TURN_CURVE_STICK(t), settings->TURN_CURVE_STICK(t));
        EXPECT_EQ(pm->TURN_CURVE_WHEEL(t), settings->TURN_CURVE_WHEEL(t));
        EXPECT_EQ(pm->TURN_CURVE_TILT(t), settings->TURN_CURVE_TILT(t));
    }
    EXPECT_EQ(pm->myCameraMove.get(), camera);
    EXPECT_EQ(pm->myGui.get(), gui);
    EXPECT_EQ(pm->myMap.get(), map);
}

TEST_F(PlayerMoveTest, ThrottleActsOnlyInStepOne) {
    // Steps 1 and 5 are left out: in 1 the throttle drives, in 5 it starts the drive.
    for (int step : {0, 2, 3, 4, 6, 7, 8, 9, 10}) {
        RunState::setForTests(static_cast<Step>(step));
        // Both start values are non-zero, so a changed motor input and a released brake would each
        // show.
        vehicle->motorInput = 0.25f;
        vehicle->brakeInput = 0.5f;
        pm->Forward(1);
        pm->Forward(-1);
        EXPECT_EQ(vehicle->motorInput, 0.25f) << "step " << step;
        EXPECT_EQ(vehicle->brakeInput, 0.5f) << "step " << step;
        EXPECT_EQ(Config::Step, step);
    }
}

TEST_F(PlayerMoveTest, FirstThrottleInStepFiveStartsDrivingAndHoldsTheBrakeOneCall) {
    RunState::setForTests(Step::InGameButNotReady);
    vehicle->motorInput = 0;
    // Keyboard axes at rest send this zero on every frame, so it must not count as the first
    // throttle.
    pm->Forward(0);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "a zero force does not start";

    pm->Forward(0.6f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(pm->isBreaking);
    EXPECT_EQ(vehicle->brakeInput, pm->breakForce);
    EXPECT_EQ(vehicle->motorInput, 0) << "the starting call sets no motor input";

    // Only the second call drives: the first one spent itself on changing the step and clearing
    // isBreaking.
    pm->Forward(0.6f);
    EXPECT_EQ(vehicle->brakeInput, 0);
    EXPECT_FLOAT_EQ(vehicle->motorInput, pm->FORWARD_CURVE(0.6f));
}

TEST_F(PlayerMoveTest, AfterAResetTheFirstThrottleKeepsTheBrakeAndTheNextReleasesIt) {
    driving(0);
    pm->Reset(false);
    // The run is already in step 1, so this call sets the motor at once, unlike the starting call
    // in step 5. It finds isBreaking set by Reset, keeps the brake for this call and clears the
    // flag for the next.
    pm->Forward(1);
    EXPECT_EQ(vehicle->brakeInput, pm->breakForce);
    EXPECT_FALSE(pm->isBreaking);
    EXPECT_EQ(vehicle->motorInput, pm->FORWARD_CURVE(1));
    pm->Forward(1);
    EXPECT_EQ(vehicle->brakeInput, 0);
}

// A signed speed and throttle, and whether that pair must put the brake on.
struct OpposingCase {
    float speed, force;
    bool brakes;
};

// Runs the common SetUp afresh for each case, so no brake or flag carries over from one pair to
// the next.
class OpposingThrottleTest : public PlayerMoveTest,
                             public ::testing::WithParamInterface<OpposingCase> {};

TEST_P(OpposingThrottleTest, ThrottleAgainstTheMotionAboveOneUnitPerSecondBrakes) {
    const OpposingCase c = GetParam();
    // A known curve replaces the copied one, so that the result does not depend on tuning.
    pm->FORWARD_CURVE = game::ResponseCurve::linear();
    driving(c.speed);
    pm->Forward(c.force);
    EXPECT_EQ(vehicle->brakeInput, c.brakes ? pm->breakForce : 0.f);
    // The curve is given the size of the force and the sign is put back afterwards. For speed 3
    // and force -1 the brake is at breakForce while the motor input is still -1.
    const float expected = pm->FORWARD_CURVE(std::abs(c.force)) * (c.force >= 0 ? 1.f : -1.f);
    EXPECT_FLOAT_EQ(vehicle->motorInput, expected) << "the motor pushes either way";
}

// The pairs lie on both sides of each limit. For speed, 0.5 and exactly 1 do not brake while 3
// does; for force, 0.008 is ignored while 0.5 counts, so the exact force limit lies somewhere
// between and is not fixed here.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpposingThrottleTest,
    ::testing::Values(OpposingCase{3, -1, true},        // rolling forward, pulling back
                      OpposingCase{-3, 1, true},        // reversing, pushing forward
                      OpposingCase{0.5f, -1, false},    // too slow to count: plain reverse
                      OpposingCase{-1, 1, false},       // exactly 1 is not above 1
                      OpposingCase{3, 1, false},        // with the motion
                      OpposingCase{3, 0, false},        // released: coasting
                      OpposingCase{3, -0.008f, false},  // a touch too small to count
                      OpposingCase{-3, 0.5f, true}));   // half throttle against reversing

struct TurnCase {
    int padMode;
    float scale;  // value at 1 of the curve that mode should use
};

class TurnCurveTest : public PlayerMoveTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnCurveTest, SteeringUsesTheCurveOfThePadModeAtSevenTenths) {
    // Each curve ends at a different value, so the steering result tells which one was used. In
    // mode 2, Turn(-1) gives -0.7 * 0.5 = -0.35.
    pm->TURN_CURVE_STICK = game::ResponseCurve::through({{0, 0}, {1, 1}});
    pm->TURN_CURVE_WHEEL = game::ResponseCurve::through({{0, 0}, {1, 0.5f}});
    pm->TURN_CURVE_TILT = game::ResponseCurve::through({{0, 0}, {1, 0.25f}});
    Config::PadMode = GetParam().padMode;
    driving(10);
    pm->Turn(-1);
    EXPECT_FLOAT_EQ(vehicle->steerInput, -0.7f * GetParam().scale);
    pm->Turn(1);
    EXPECT_FLOAT_EQ(vehicle->steerInput, 0.7f * GetParam().scale);
}

// Mode 7 has no curve of its own and falls back to the tilt curve, like mode 0.
INSTANTIATE_TEST_SUITE_P(Modes, TurnCurveTest,
                         ::testing::Values(TurnCase{1, 1}, TurnCase{2, 0.5f}, TurnCase{0, 0.25f},
                                           TurnCase{7, 0.25f}));

TEST_F(PlayerMoveTest, SteeringIsIgnoredOutsideStepOne) {
    // Step 5 is in this list: throttle can start the drive there, but steering has no effect until
    // the run is in step 1.
    for (int step : {0, 3, 5, 6, 8, 9}) {
        RunState::setForTests(static_cast<Step>(step));
        vehicle->steerInput = 0.3f;
        pm->Turn(-1);
        EXPECT_EQ(vehicle->steerInput, 0.3f) << "step " << step;
    }
}

TEST_F(PlayerMoveTest, ResetStopsBrakesAndSwitchesTheBeaconsOff) {
    driving(20);
    vehicle->motorInput = 1;
    vehicle->steerInput = 0.5f;
    gyro->SetForceGyro(true);
    // Clears what was recorded so far, so that the last picture can only come from Reset.
    gui->pictures.clear();
    pm->Reset(false);
    EXPECT_EQ(vehicle->motorInput, 0);
    EXPECT_EQ(vehicle->steerInput, 0);
    EXPECT_EQ(vehicle->brakeInput, pm->breakForce);
    EXPECT_TRUE(pm->isBreaking);
    EXPECT_FALSE(gyro->isActive);
    // Fatal on purpose: back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(gui->pictures.empty());
    EXPECT_TRUE(gui->pictures.back()) << "the button shows off";
}

TEST_F(PlayerMoveTest, ResetWithTurnLeavesTheWheelsAtSixTenthsToEitherSide) {
    std::set<float> seen;
    // The side is picked at random. If both are equally likely, 40 resets all landing on one side
    // have a chance of 1 in 2^39, so the test practically never fails by luck. The set also shows
    // that no third value occurs.
    for (int i = 0; i < 40; ++i) {
        pm->Reset(true);
        seen.insert(vehicle->steerInput);
    }
    EXPECT_EQ(seen, (std::set<float>{-0.6f, 0.6f}));
    // Steering stays where the reset put it until driving resumes.
    RunState::setForTests(Step::WinMission);
    const float kept = vehicle->steerInput;
    // Turn(0) would straighten the wheels if it were obeyed in this step.
    pm->Turn(0);
    EXPECT_EQ(vehicle->steerInput, kept);
}

TEST_F(PlayerMoveTest, ResetBeforeStartMeStillBrakes) {
    // A second car whose StartMe is not called: Reset must reach the vehicle without the links
    // that StartMe sets up.
    GameObject* car = instantiate("car/Car1");
    auto* fresh = car->getComponent<game::PlayerMove>();
    auto* v = car->getComponent<VehicleController>();
    v->motorInput = 1;
    fresh->Reset(false);
    EXPECT_EQ(v->motorInput, 0);
    EXPECT_EQ(v->brakeInput, fresh->breakForce);
}

TEST_F(PlayerMoveTest, ShowMapShowsOnlyInStepsOneAndFive) {
    for (int step = 0; step <= 10; ++step) {
        RunState::setForTests(static_cast<Step>(step));
        map->calls.clear();
        pm->ShowMap(true);
        pm->ShowMap(false);
        const bool open = step == 1 || step == 5;
        // In a step where the map may not open, ShowMap(true) is turned into a hide instead of
        // being ignored, so two calls are recorded in every step.
        EXPECT_EQ(map->calls, (std::vector<std::string>{open ? "show" : "hide", "hide"}))
            << "step " << step;
    }
}

TEST_F(PlayerMoveTest, ViewCommandsReachTheCameraInStepsOneAndFive) {
    for (int step = 0; step <= 10; ++step) {
        RunState::setForTests(static_cast<Step>(step));
        camera->rotateView = {};
        // Starts at true so that ResetView(false) leaves a visible change where it is obeyed.
        camera->isRetourAngleNormal = true;
        pm->RotateView(5, -7);
        pm->ResetView(false);
        const bool acts = step == 1 || step == 5;
        EXPECT_EQ(camera->rotateView.x, acts ? 5.f : 0.f) << "step " << step;
        EXPECT_EQ(camera->rotateView.y, acts ? -7.f : 0.f) << "step " << step;
        EXPECT_EQ(camera->isRetourAngleNormal, !acts) << "step " << step;
    }
}

TEST_F(PlayerMoveTest, BreaksTogglesInStepsOneAndFiveAndShowsTheNewState) {
    RunState::setForTests(Step::Pause);
    // A refused toggle must not touch the button picture either, or it would disagree with the
    // beacons.
    pm->Breaks();
    EXPECT_FALSE(gyro->isActive);
    EXPECT_TRUE(gui->pictures.empty());

    RunState::setForTests(Step::InGameButNotReady);
    pm->Breaks();
    EXPECT_TRUE(gyro->isActive);
    RunState::setForTests(Step::InGame);
    pm->Breaks();
    EXPECT_FALSE(gyro->isActive);
    // The recorded flag is true for the off picture, the reverse of isActive: switching on gives
    // false, switching off gives true.
    EXPECT_EQ(gui->pictures, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace hv::test
