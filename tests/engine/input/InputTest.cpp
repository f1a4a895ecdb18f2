/*
 * Drives Input one frame at a time: a test writes keys, pad, mouse or fingers into raw(), calls
 * beginFrame and reads back axes, keys or touches. The raw state stays as written until the test
 * changes it, so repeated beginFrame calls act as a control held still. Edges, touch phases and
 * pointer movement come from the difference between successive frames, which makes the number and
 * order of beginFrame calls part of each expectation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"

namespace hv {
namespace {

constexpr float kFrame = 0.1f;

// Changes the raw state only; the readings follow at the next beginFrame. Several presses before
// one beginFrame therefore count as simultaneous.
void press(Input& in, Key k, bool down) {
    in.raw().keys[static_cast<size_t>(k)] = down;
}

TEST(InputAxes, KeyboardAxisMovesTowardTheKeyStateAtAFixedRate) {
    // Steering ramps in and lets go at its own rates; the throttle at the common ones.
    struct Case {
        const char* axis;
        Key key;
        float in, out;
    };
    for (const Case& c :
         {Case{"Horizontal", Key::Right, Input::kSteerSensitivity, Input::kSteerGravity},
          Case{"Vertical", Key::Up, Input::kSensitivity, Input::kGravity}}) {
        SCOPED_TRACE(c.axis);
        Input in;
        press(in, c.key, true);
        in.beginFrame(kFrame);
        EXPECT_NEAR(in.getAxis(c.axis), c.in * kFrame, 1e-5);
        // The raw axis skips the ramp and is at full value in the first frame.
        EXPECT_EQ(in.getAxisRaw(c.axis), 1.f);
        // Enough further frames to reach the end of the ramp at either sensitivity, so that the
        // clamp is what gets tested.
        for (int i = 0; i < 10; ++i)
            in.beginFrame(kFrame);
        EXPECT_EQ(in.getAxis(c.axis), 1.f) << "clamped at full deflection";
        press(in, c.key, false);
        in.beginFrame(kFrame);
        EXPECT_NEAR(in.getAxis(c.axis), 1.f - c.out * kFrame, 1e-5) << "returns gradually";
    }
}

TEST(InputAxes, ReversingDirectionSnapsThroughZero) {
    Input in;
    press(in, Key::D, true);
    for (int i = 0; i < 5; ++i)
        in.beginFrame(kFrame);
    // The axis must be well to the right first; from near zero the last check would pass without
    // any snap.
    ASSERT_GT(in.getAxis("Horizontal"), 0.9f);
    press(in, Key::D, false);
    press(in, Key::A, true);
    in.beginFrame(kFrame);
    // The value restarts from zero on reversal, so one frame of A already gives a negative
    // reading. Without the snap it would still be coming down from above 0.9.
    EXPECT_NEAR(in.getAxis("Horizontal"), -Input::kSteerSensitivity * kFrame, 1e-5);
}

TEST(InputAxes, VerticalUsesArrowsAndWasdAndOpposingKeysCancel) {
    struct Case {
        Key a, b;
        float raw;
    };
    for (Case c :
         {Case{Key::Up, Key::None, 1}, Case{Key::W, Key::None, 1}, Case{Key::S, Key::None, -1},
          Case{Key::Up, Key::Down, 0}, Case{Key::W, Key::S, 0}}) {
        Input in;
        press(in, c.a, true);
        // Key::None marks a case with a single key.
        if (c.b != Key::None) press(in, c.b, true);
        in.beginFrame(kFrame);
        EXPECT_EQ(in.getAxisRaw("Vertical"), c.raw) << keyName(c.a) << "+" << keyName(c.b);
    }
}

TEST(InputAxes, PadValueWinsWhenLargerAndHeldAxesOverrideEverything) {
    Input in;
    // No key is down, so the keyboard's share is 0 and the pad's -0.5 wins by size, not by sign.
    in.raw().padHorizontal = -0.5f;
    in.beginFrame(kFrame);
    EXPECT_EQ(in.getAxis("Horizontal"), -0.5f);
    // A held value takes effect at once, without a beginFrame, and wins even though the pad's
    // value is larger in size.
    in.holdAxis("Horizontal", 0.25f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.25f);
    // NaN releases the hold, and the pad's value shows again.
    in.holdAxis("Horizontal", std::nanf(""));
    EXPECT_EQ(in.getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(in.getAxis("NoSuchAxis"), 0.f);
}

TEST(InputKeys, DownAndUpHoldForOneFrame) {
    Input in;
    press(in, Key::Escape, true);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getButtonDown("Cancel"));
    // Nothing changed in the raw state, so the press is no longer new but the key still counts as
    // held.
    in.beginFrame(kFrame);
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    EXPECT_TRUE(in.getKey(Key::Escape));
    press(in, Key::Escape, false);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getKeyUp(Key::Escape));

    // Escape was released in the frame before, so the pad's button makes a fresh down edge.
    in.raw().padBack = true;
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getKeyDown(Key::Escape)) << "the pad's back button is the back key";
    in.raw().padBack = false;

    press(in, Key::Space, true);
    in.beginFrame(kFrame);
    EXPECT_TRUE(in.getButton("Brake"));
    EXPECT_TRUE(in.getButtonDown("Brake"));
}

TEST(InputTouches, PhasesFollowTheFingers) {
    Input in;
    // A reference into the raw state: edits to this list reach the touches at the next beginFrame.
    auto& fingers = in.raw().fingers;
    fingers.push_back({3, {10, 20}, false});
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).fingerId, 3);
    in.beginFrame(kFrame);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    fingers[0].position = {15, 20};
    in.beginFrame(kFrame);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vector2{5, 0}));
    // Lifting a finger means removing it from the list. The touch outlives it by one frame so that
    // a reader can see Ended, and is gone the frame after.
    fingers.clear();
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touchCount(), 0);

    fingers.push_back({1, {0, 0}, false});
    in.beginFrame(kFrame);
    fingers[0].canceled = true;
    in.beginFrame(kFrame);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    // The cancelled finger is still in the raw list here, yet it must not come back as a new
    // touch.
    in.beginFrame(kFrame);
    EXPECT_EQ(in.touchCount(), 0) << "a cancelled finger is reported once";
}

TEST(InputAxes, PointerAxesAreThisFramesMovementOfTheFingerOrElseTheMouse) {
    Input in;
    in.raw().mousePosition = {100, 50};
    // The first frame only sets the position to measure from; the next one gives 130 - 100 = 30
    // and 40 - 50 = -10.
    in.beginFrame(kFrame);
    in.raw().mousePosition = {130, 40};
    in.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 30 * Input::kPointerAxisPerPixel);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -10 * Input::kPointerAxisPerPixel);
    in.beginFrame(kFrame);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.f) << "a still pointer gives no movement";

    // A finger down speaks for the pointer, whatever the mouse does.
    in.raw().fingers.push_back({0, {10, 10}, false});
    // The finger needs a frame of its own as a starting point. The movement is then 4 - 10 = -6
    // and 30 - 10 = 20, and the mouse's jump to 500 leaves no trace.
    in.beginFrame(kFrame);
    in.raw().fingers[0].position = {4, 30};
    in.raw().mousePosition = {500, 500};
    in.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), -6 * Input::kPointerAxisPerPixel);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 20 * Input::kPointerAxisPerPixel);
}

TEST(InputKeys, NamesRoundTrip) {
    // Starts at 1 because value 0 is not a real key. A key added to the enum without a name that
    // reads back to it fails here.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k);
    }
    // Case does not matter when a name is looked up, and an unknown name gives an empty result
    // instead of some default key.
    EXPECT_EQ(keyFromName("escape"), Key::Escape);
    EXPECT_FALSE(keyFromName("Hyper"));
}

}  // namespace
}  // namespace hv
