/*
 * Checks how fingers on the on-screen controls become driving, steering, view, map and beacon
 * commands. rig.touchFrame() replaces the whole list of fingers, begins an input frame and runs
 * InputTactil::UpdateMe, so a finger left out of the list counts as lifted and one with the same
 * id continues its touch. The widgets keep their status between frames, which is why the order of
 * frames matters within a test. Config::PadMode picks the steering source: 0 is tilt, 1 the
 * steering pad, 2 the wheel.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/InputRig.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using test::InputRig;
using R = InputRig;

class InputTactilTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        rig.build();
        RunState::setForTests(Step::InGame);
        // Without this the first throttle call would keep the start-up brake on, and the tests
        // would need an extra frame before reading brakeInput.
        rig.move->isBreaking = false;
    }
    InputRig rig;
};

TEST_F(InputTactilTest, FindsEveryWidgetOfTheLayout) {
    EXPECT_TRUE(rig.tactil->padLeftPad && rig.tactil->padRightPad && rig.tactil->padSteerPad &&
                rig.tactil->buttonMap && rig.tactil->padCenterPad && rig.tactil->buttonBreak &&
                rig.tactil->inGyro);
    EXPECT_FALSE(rig.tactil->buttonAction);
}

TEST_F(InputTactilTest, ThrottleDrivesThenOneForwardZeroOnRelease) {
    Config::PadMode = 1;
    const float top = 32 + 1.28f * 198;  // pad's top edge
    rig.touchFrame({{0, R::kThrottleX, R::kThrottleY}});
    EXPECT_NEAR(rig.vehicle->motorInput, 0, 1e-5f);  // the centre of the pad is 0
    rig.touchFrame({{0, R::kThrottleX, top - 1}});
    // The value is the distance from the centre over half the pad's height: 125.72 / 126.72, about
    // 0.992.
    EXPECT_NEAR(rig.vehicle->motorInput, (top - 1 - R::kThrottleY) / (1.28f * 99), 1e-4f);
    rig.vehicle->brakeInput = 0.7f;
    rig.touchFrame({});  // lifted: Forward(0) releases the brake and the motor
    EXPECT_FLOAT_EQ(rig.vehicle->motorInput, 0);
    EXPECT_FLOAT_EQ(rig.vehicle->brakeInput, 0);
    EXPECT_EQ(rig.tactil->padLeftPad->status, Config::touchNone);
    // Then nothing is sent until the next touch.
    rig.vehicle->motorInput = 0.42f;
    rig.vehicle->brakeInput = 0.3f;
    rig.touchFrame({});
    rig.touchFrame({});
    EXPECT_FLOAT_EQ(rig.vehicle->motorInput, 0.42f);
    EXPECT_FLOAT_EQ(rig.vehicle->brakeInput, 0.3f);
}

TEST_F(InputTactilTest, FirstThrottleInStepFiveStartsDriving) {
    RunState::setForTests(Step::InGameButNotReady);
    // The starting touch only changes the step and leaves the brake on. The second frame drives:
    // 60 / 126.72 is about 0.47.
    rig.touchFrame({{0, R::kThrottleX, R::kThrottleY + 60}});
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FLOAT_EQ(rig.vehicle->brakeInput, rig.move->breakForce);
    rig.touchFrame({{0, R::kThrottleX, R::kThrottleY + 60}});
    EXPECT_GT(rig.vehicle->motorInput, 0.4f);
    EXPECT_FLOAT_EQ(rig.vehicle->brakeInput, 0);
}

TEST_F(InputTactilTest, TwoFingersDriveAndSteerIndependently) {
    Config::PadMode = 1;
    // The pad is 99 pixels from centre to edge, so 49.5 to the left is -0.5, and Turn scales it by
    // 0.7 to -0.35. The throttle finger gives 50 / 126.72, about 0.39.
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 50}, {2, R::kSteerX - 49.5f, R::kSteerY}});
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 50}, {2, R::kSteerX - 49.5f, R::kSteerY}});
    EXPECT_NEAR(rig.vehicle->motorInput, 50 / (1.28f * 99), 1e-4f);
    EXPECT_NEAR(rig.vehicle->steerInput, -0.5f * 0.7f, 1e-4f);

    // A third finger begins on the steering pad: it takes it over.
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 50},
                    {2, R::kSteerX - 49.5f, R::kSteerY},
                    {3, R::kSteerX + 98, R::kSteerY}});
    EXPECT_NEAR(rig.vehicle->steerInput, 98.f / 99.f * 0.7f, 1e-4f);
    // Finger 2 moves far to the left while still down. The pad follows one finger at a time, so
    // steering stays at finger 3's 98 / 99 * 0.7, about 0.69.
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 50},
                    {2, R::kSteerX - 90, R::kSteerY},
                    {3, R::kSteerX + 98, R::kSteerY}});
    EXPECT_NEAR(rig.vehicle->steerInput, 98.f / 99.f * 0.7f, 1e-4f);  // finger 2 no longer counts
    EXPECT_NEAR(rig.vehicle->motorInput, 50 / (1.28f * 99), 1e-4f);
}

TEST_F(InputTactilTest, SteeringPadKeepsSteeringWhileItsValueGlidesBack) {
    Config::PadMode = 1;
    rig.touchFrame({{0, R::kSteerX + 98, R::kSteerY}});
    // Unlike the throttle, the steering pad sends its position on every frame, touched or not.
    // That lets the wheels follow the pad back to the centre instead of jumping there.
    rig.touchFrame({});  // released: pad reset, value kept
    EXPECT_NEAR(rig.vehicle->steerInput, 98.f / 99.f * 0.7f, 1e-4f);
    // touchFrame() runs only the input component, so the glide is imitated by setting the position
    // by hand.
    rig.tactil->padRightPad->position.x = 0.25f;  // as after part of the glide
    rig.touchFrame({});
    EXPECT_NEAR(rig.vehicle->steerInput, 0.25f * 0.7f, 1e-4f);
}

TEST_F(InputTactilTest, WheelSteersOnlyWhileTouchedAndSnapsOnRelease) {
    Config::PadMode = 2;
    GuiSteerWheel* wheel = rig.tactil->padSteerPad.get();
    const hv::Vector2 c = wheel->guiCenter;
    const float r = wheel->touchZoneWDiv2 * 0.8f;
    // The wheel measures the angle between successive finger positions. From the top to the right
    // of the centre is 90 degrees, and 90 / 250 * 0.7 gives 0.252.
    rig.touchFrame({{0, c.x, c.y + r}});
    rig.touchFrame({{0, c.x + r, c.y}});  // a quarter turn clockwise
    EXPECT_NEAR(rig.vehicle->steerInput, 90.f / 250.f * 0.7f, 1e-3f);
    rig.touchFrame({});
    EXPECT_FLOAT_EQ(rig.vehicle->steerInput, 0);  // curve at 0
    EXPECT_GT(wheel->wheelAngle, 80);             // the drawing turns back later
    // Release sends one zero and then nothing, so this value has to survive the next frame.
    rig.vehicle->steerInput = 0.33f;
    rig.touchFrame({});
    EXPECT_FLOAT_EQ(rig.vehicle->steerInput, 0.33f);
}

TEST_F(InputTactilTest, TiltSteersOnlyInTiltMode) {
    // Sideways 17.5 / 90 reads as 17.5 degrees, half of the 35 that mean full steering, so pitch
    // is 0.5 and steering 0.35.
    hv::input().raw().acceleration = {17.5f / 90.f, 0, -1};
    Config::PadMode = 0;
    rig.touchFrame({});
    EXPECT_NEAR(rig.gyro->pitch, 0.5f, 1e-5f);
    EXPECT_NEAR(rig.vehicle->steerInput, 0.5f * 0.7f, 1e-4f);
    for (int mode : {1, 2}) {
        Config::PadMode = mode;
        rig.gyro->pitch = 0;
        rig.vehicle->steerInput = 0;
        // This tilt would give a pitch of -1 if it were sampled, so a pitch still at 0 shows that
        // the gyro was not run.
        hv::input().raw().acceleration = {-1, 0, -1};
        rig.touchFrame({});
        EXPECT_FLOAT_EQ(rig.gyro->pitch, 0) << "mode " << mode;  // not sampled
        EXPECT_FLOAT_EQ(rig.vehicle->steerInput, 0) << "mode " << mode;
    }
}

TEST_F(InputTactilTest, MapOpensAndTheNextTouchAnywhereClosesIt) {
    rig.touchFrame({{0, R::kMapX, R::kMapY}});
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1}));
    EXPECT_TRUE(rig.tactil->MapActive);
    // The touch that opened the map is still down and is then lifted; neither may close it, only a
    // new touch does.
    rig.touchFrame({{0, R::kMapX, R::kMapY}});
    rig.touchFrame({});
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1}));

    // A new touch on the throttle hides the map and accelerates at once.
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 60}});
    rig.touchFrame({{1, R::kThrottleX, R::kThrottleY + 60}});
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1, -1}));
    EXPECT_FALSE(rig.tactil->MapActive);
    EXPECT_GT(rig.vehicle->motorInput, 0.4f);

    // A touch that closes the map on the map button does not reopen it.
    rig.touchFrame({});
    // Finger 2 opens the map. Finger 3 then closes it, and that touch is kept from the button,
    // whose status stays touchNone; otherwise the map would open again in the same frame.
    rig.touchFrame({{2, R::kMapX, R::kMapY}});
    rig.touchFrame({});
    rig.touchFrame({{3, R::kMapX, R::kMapY}});
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1, -1, 1, -1}));
    EXPECT_EQ(rig.tactil->buttonMap->status, Config::touchNone);
}

TEST_F(InputTactilTest, BeaconButtonTogglesOncePerTouch) {
    ManageGUI* gui = rig.layout;
    rig.touchFrame({{0, R::kBeaconX, R::kBeaconY}});
    EXPECT_TRUE(rig.beacons->isActive);
    EXPECT_EQ(gui->guiBreak->texture, gui->Break1);
    // The same finger stays down for five more frames; only the frame in which the touch begins
    // may toggle.
    for (int i = 0; i < 5; ++i)
        rig.touchFrame({{0, R::kBeaconX, R::kBeaconY}});
    EXPECT_TRUE(rig.beacons->isActive);
    rig.touchFrame({});
    rig.touchFrame({{0, R::kBeaconX, R::kBeaconY}});
    EXPECT_FALSE(rig.beacons->isActive);
    EXPECT_EQ(gui->guiBreak->texture, gui->Break0);
}

TEST_F(InputTactilTest, DragTurnsTheViewByPointTwoDegreesPerPixel) {
    rig.touchFrame({{0, R::kDragX, R::kDragY}});
    EXPECT_FALSE(rig.camera->isRetourAngleNormal);
    const hv::Vector3 before = rig.camera->rotateView;
    rig.touchFrame({{0, R::kDragX + 30, R::kDragY + 10}});
    EXPECT_NEAR(rig.camera->rotateView.x - before.x, -10 * 0.2f, 1e-4f);
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, 30 * 0.2f, 1e-4f);
    // Each move is taken from the previous finger position, so going back 10 pixels leaves a total
    // of 20, or 4 degrees.
    rig.touchFrame({{0, R::kDragX + 20, R::kDragY + 10}});
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, 20 * 0.2f, 1e-4f);
    rig.touchFrame({});
    EXPECT_TRUE(rig.camera->isRetourAngleNormal);
    EXPECT_EQ(rig.tactil->padCenterPad->status, Config::touchNone);
}

TEST_F(InputTactilTest, DragFromPixelRowZeroSkipsItsFirstMove) {
    hv::GuiTexture* area = rig.layout->guiCenterPad.get();
    area->pixelInset = {300, 0, 200, 200};
    // The pad is started again to work with the moved area, whose lower edge now lies on row 0.
    rig.tactil->padCenterPad->StartMe();
    rig.touchFrame({{0, 350, 0}});
    const hv::Vector3 before = rig.camera->rotateView;
    rig.touchFrame({{0, 380, 10}});
    EXPECT_FLOAT_EQ(rig.camera->rotateView.y, before.y);  // previous y was 0
    rig.touchFrame({{0, 390, 20}});
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, 10 * 0.2f, 1e-4f);
    EXPECT_NEAR(rig.camera->rotateView.x - before.x, -10 * 0.2f, 1e-4f);
}

TEST_F(InputTactilTest, CommandsWaitForTheSteps) {
    // In the pause step the touches still reach the widgets, but the car ignores them.
    RunState::setForTests(Step::Pause);
    Config::PadMode = 1;
    // The step is checked in PlayerMove, not in the touch component: the button still records
    // touchDown while Breaks and Turn have no effect.
    rig.touchFrame({{0, R::kBeaconX, R::kBeaconY}, {1, R::kSteerX + 98, R::kSteerY}});
    EXPECT_FALSE(rig.beacons->isActive);
    EXPECT_FLOAT_EQ(rig.vehicle->steerInput, 0);
    EXPECT_EQ(rig.tactil->buttonBreak->status, Config::touchDown);
}

}  // namespace
}  // namespace game
