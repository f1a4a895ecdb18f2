/*
 * Checks how a frame of axes, keys and mouse becomes commands for the car, the view, the beacons
 * and the map. A typical test sets raw input, lets rig.mouseFrame() begin an input frame and run
 * InputClavier::UpdateMe, then reads the effect from the vehicle, the camera or the recorded map
 * calls. The commands go through PlayerMove, which obeys or ignores them by the shared
 * Config::Step, so SetUp builds the rig first and then puts the run in step InGame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/InputRig.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using test::InputRig;
using R = InputRig;

class InputClavierTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        rig.build();
        RunState::setForTests(Step::InGame);
        // StartMe leaves isBreaking set, and the first Forward would then hold the brake for one
        // more call. Cleared, a single frame can release it.
        rig.move->isBreaking = false;
    }
    void TearDown() override {
        // Held axes live in the shared hv::input(), not in the rig, so they are dropped here.
        hv::input().resetAxes();
        GameTest::TearDown();
    }
    InputRig rig;
};

TEST_F(InputClavierTest, FindsTheDragAreaAndTheMapButton) {
    EXPECT_EQ(rig.clavier->padCenterPad.get(), rig.layout->padCenterPad.get());
    EXPECT_EQ(rig.clavier->buttonMap.get(), rig.layout->buttonMap.get());
    EXPECT_FALSE(rig.clavier->buttonCamera);
}

TEST_F(InputClavierTest, AxesThrottleAndSteerEveryFrame) {
    Config::PadMode = 1;
    hv::input().holdAxis("Vertical", 0.5f);
    hv::input().holdAxis("Horizontal", -0.25f);
    rig.mouseFrame(0, 0, false);
    EXPECT_NEAR(rig.vehicle->motorInput, 0.5f, 1e-5f);
    EXPECT_NEAR(rig.vehicle->steerInput, -0.25f * 0.7f, 1e-5f);
    // At rest the axes still send 0: the motor follows and the brake is released.
    hv::input().holdAxis("Vertical", 0);
    hv::input().holdAxis("Horizontal", 0);
    rig.vehicle->brakeInput = 0.6f;
    rig.mouseFrame(0, 0, false);
    EXPECT_FLOAT_EQ(rig.vehicle->motorInput, 0);
    EXPECT_FLOAT_EQ(rig.vehicle->steerInput, 0);
    EXPECT_FLOAT_EQ(rig.vehicle->brakeInput, 0);
}

TEST_F(InputClavierTest, RestingAxesDoNotStartDrivingInStepFive) {
    // Axes at rest still send a force of 0 each frame. Only a non-zero force may leave this step,
    // or driving would begin without a key press.
    RunState::setForTests(Step::InGameButNotReady);
    rig.mouseFrame(0, 0, false);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    hv::input().holdAxis("Vertical", 1);
    rig.mouseFrame(0, 0, false);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

TEST_F(InputClavierTest, MapClickOpensNextClickAnywhereClosesWithoutDragging) {
    rig.mouseFrame(R::kMapX, R::kMapY, true);
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1}));
    EXPECT_TRUE(rig.clavier->goingMap);
    rig.mouseFrame(R::kMapX, R::kMapY, false);
    EXPECT_TRUE(rig.camera->isRetourAngleNormal);

    // The closing click lands in the drag area: no drag starts.
    rig.mouseFrame(R::kDragX, R::kDragY, true);
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1, -1}));
    EXPECT_FALSE(rig.clavier->leftClick);
    const hv::Vector3 before = rig.camera->rotateView;
    // The button is still down and the mouse has moved 50 pixels; a running drag would add 50 *
    // 0.2 = 10 degrees to y.
    rig.mouseFrame(R::kDragX + 50, R::kDragY, true);
    EXPECT_FLOAT_EQ(rig.camera->rotateView.y, before.y);
}

TEST_F(InputClavierTest, TheMapKeyOpensTheWholeMapAndClosesItAgain) {
    // One frame down and one frame up, so the next call counts as a new press and not as a held
    // key.
    auto pressM = [&] {
        hv::input().raw().keys[static_cast<size_t>(hv::Key::M)] = true;
        rig.mouseFrame(0, 0, false);
        hv::input().raw().keys[static_cast<size_t>(hv::Key::M)] = false;
        rig.mouseFrame(0, 0, false);
    };
    pressM();
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1}));
    EXPECT_TRUE(rig.clavier->goingMap);
    pressM();
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1, -1}));
    EXPECT_FALSE(rig.clavier->goingMap);
    // Where the map may not open, the key leaves nothing to close.
    RunState::setForTests(Step::Pause);
    // In Pause ShowMap(true) ends as a hide, hence the extra -1. If goingMap were set here, the
    // next click would be spent on closing a map that is not open.
    pressM();
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1, -1, -1}));
    EXPECT_FALSE(rig.clavier->goingMap);
}

TEST_F(InputClavierTest, MapClickIsNoDragStartWhereTheAreasOverlap) {
    // Let the drag area cover the map button.
    rig.layout->guiCenterPad->pixelInset = {0, 0, 800, 480};
    // StartMe runs again so that the pad works with the changed inset.
    rig.layout->padCenterPad->StartMe();
    rig.mouseFrame(R::kMapX, R::kMapY, true);
    EXPECT_EQ(rig.map->calls, (std::vector<int>{1}));
    EXPECT_FALSE(rig.clavier->leftClick);
    EXPECT_TRUE(rig.camera->isRetourAngleNormal);
}

TEST_F(InputClavierTest, LeftDragInTheAreaTurnsTheView) {
    // A press outside the drag area does nothing.
    rig.mouseFrame(10, 10, true);
    EXPECT_FALSE(rig.clavier->leftClick);
    rig.mouseFrame(10, 10, false);

    const hv::Vector3 before = rig.camera->rotateView;
    rig.mouseFrame(R::kDragX, R::kDragY, true);
    EXPECT_TRUE(rig.clavier->leftClick);
    EXPECT_FALSE(rig.camera->isRetourAngleNormal);
    EXPECT_FLOAT_EQ(rig.camera->rotateView.y, before.y);  // the press frame moves nothing
    // A move of (-40, -15) pixels at 0.2 degrees each: vertical motion turns x with its sign
    // reversed, +3, and horizontal motion turns y, -8.
    rig.mouseFrame(R::kDragX - 40, R::kDragY - 15, true);
    EXPECT_NEAR(rig.camera->rotateView.x - before.x, 15 * 0.2f, 1e-4f);
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, -40 * 0.2f, 1e-4f);
    // Leaving the area keeps the drag.
    rig.mouseFrame(10, R::kDragY - 15, true);
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, (10 - R::kDragX) * 0.2f, 1e-3f);
    rig.mouseFrame(10, R::kDragY - 15, false);
    EXPECT_FALSE(rig.clavier->leftClick);
    EXPECT_TRUE(rig.camera->isRetourAngleNormal);
}

TEST_F(InputClavierTest, DragAtPixelRowZeroSkipsTheFirstFrame) {
    rig.layout->guiCenterPad->pixelInset = {300, 0, 200, 200};
    rig.layout->padCenterPad->StartMe();
    const hv::Vector3 before = rig.camera->rotateView;
    rig.mouseFrame(350, 0, true);
    // A previous y of 0 counts as no previous position, so this move of (30, 10) is dropped and
    // only sets the new reference. The next one, (10, 10), gives x -2 and y +2.
    rig.mouseFrame(380, 10, true);
    EXPECT_FLOAT_EQ(rig.camera->rotateView.y, before.y);
    rig.mouseFrame(390, 20, true);
    EXPECT_NEAR(rig.camera->rotateView.x - before.x, -10 * 0.2f, 1e-4f);
    EXPECT_NEAR(rig.camera->rotateView.y - before.y, 10 * 0.2f, 1e-4f);
}

TEST_F(InputClavierTest, BrakeButtonTogglesOncePerPress) {
    hv::RawInput& raw = hv::input().raw();
    auto frame = [&](bool space) {
        raw.keys[static_cast<size_t>(hv::Key::Space)] = space;
        rig.mouseFrame(0, 0, false);
    };
    frame(true);
    EXPECT_TRUE(rig.beacons->isActive);
    // Still held: without a released frame in between, the beacons must not flip again.
    frame(true);
    frame(true);
    EXPECT_TRUE(rig.beacons->isActive);
    frame(false);
    frame(true);
    EXPECT_FALSE(rig.beacons->isActive);
    EXPECT_EQ(rig.layout->guiBreak->texture, rig.layout->Break0);
}

}  // namespace
}  // namespace game
