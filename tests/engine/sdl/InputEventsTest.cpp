// SDL events turned into the engine's raw input: keys, mouse with y up, touch mode fingers and
// tilt, gamepads (a virtual controller) with hot-plugging.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlInput.h"

namespace hv {
namespace {

// Feeds SDL events to SdlInput and checks the RawInput it fills. Most tests build the events by
// hand and pass them to handleEvent with the drawable size and the pixel scale. Where timing
// matters, the raw state belongs to an Input, and beginFrame turns what has gathered since the
// last frame into key edges and touch phases. The gamepad test goes through SDL's own queue with a
// virtual controller. Tilt needs update as well, because it changes with time and not just with
// events.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Sets the scancode and no keycode, since the mapping under test goes by physical key position.
SDL_Event key(Uint32 type, SDL_Scancode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = k;
    return e;
}
// Motion and button events are different members of the SDL_Event union, so the position must go
// into the one that matches the type. The button argument has no effect on a motion event.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

TEST(SdlKeys, ScancodesMapToEngineKeys) {
    // Several scancodes may share an engine key, as keypad 5 does with Num5 and the Android back
    // key with Escape. A key the engine does not use gives Key::None.
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_KP_5, Key::Num5},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_CAPSLOCK, Key::None},
    };
    for (auto [sdl, k] : table)
        EXPECT_EQ(keyFromScancode(sdl), k) << SDL_GetScancodeName(sdl);
}

TEST(SdlInputEvents, KeysPressAndRelease) {
    SdlInput in(false);
    RawInput raw;
    in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_D), raw, kWidth, kHeight, 1);
    in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), raw, kWidth, kHeight, 1);
    EXPECT_TRUE(raw.keys[size_t(Key::D)]);
    EXPECT_TRUE(raw.keys[size_t(Key::Space)]);
    // Releasing one key must leave the other held, so Space is checked again afterwards.
    in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_D), raw, kWidth, kHeight, 1);
    EXPECT_FALSE(raw.keys[size_t(Key::D)]);
    EXPECT_TRUE(raw.keys[size_t(Key::Space)]);
}

// What the game sees frame by frame when the key events of each row arrive before frame 1:
// a tap shorter than a frame is one press and one release, never lost, never doubled.
TEST(SdlInputEvents, KeyTapsShorterThanAFrameRegisterOnce) {
    struct Case {
        const char* what;
        std::vector<Uint32> events;  // SDL_KEYDOWN / SDL_KEYUP of Space, or 1 for a repeat
        std::vector<bool> down;      // getKeyDown in frames 1..3
        std::vector<bool> up;        // getKeyUp in frames 1..3
    };
    // In the tap row the key is already up again when frame 1 begins, yet the press shows in frame
    // 1 and the release in frame 2. The press therefore has to be remembered beyond the final key
    // state. Two taps before the same frame merge into one.
    const Case cases[] = {
        {"tap", {SDL_KEYDOWN, SDL_KEYUP}, {true, false, false}, {false, true, false}},
        {"double tap",
         {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP},
         {true, false, false},
         {false, true, false}},
        {"held", {SDL_KEYDOWN}, {true, false, false}, {false, false, false}},
        {"held with repeats", {SDL_KEYDOWN, 1, 1}, {true, false, false}, {false, false, false}},
        {"nothing", {}, {false, false, false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        // Both objects are new for each row, so a key left held by one row cannot leak into the
        // next.
        SdlInput sdl(false);
        Input in;
        for (Uint32 type : c.events) {
            // The marker 1 is no SDL event type; it becomes a key-down whose repeat flag is set
            // below.
            SDL_Event e = key(type == 1 ? Uint32{SDL_KEYDOWN} : type, SDL_SCANCODE_SPACE);
            e.key.repeat = type == 1 ? 1 : 0;
            sdl.handleEvent(e, in.raw(), kWidth, kHeight, 1);
        }
        // All events have been handled by now, so later frames see no new input. The up list is
        // read with the same index and must be as long as down. The index printed on failure
        // counts from 0.
        for (size_t frame = 0; frame < c.down.size(); ++frame) {
            in.beginFrame(1.f / 60.f);
            EXPECT_EQ(in.getKeyDown(Key::Space), c.down[frame]) << c.what << " frame " << frame;
            EXPECT_EQ(in.getKeyUp(Key::Space), c.up[frame]) << c.what << " frame " << frame;
        }
    }
}

TEST(SdlInputEvents, MouseUsesBottomLeftOriginAndDrawablePixels) {
    SdlInput in(false);
    RawInput raw;
    in.handleEvent(mouse(SDL_MOUSEMOTION, 0, 0), raw, kWidth, kHeight, 1);
    // The flip is height - 1 - y, so the top row 0 becomes 479 and the bottom row 479 becomes 0.
    EXPECT_EQ(raw.mousePosition, (Vector2{0, kHeight - 1}));
    // A press carries its own position, so the pointer moves even without a motion event before
    // it. The right button has index 1 in the engine.
    in.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 479, SDL_BUTTON_RIGHT), raw, kWidth, kHeight, 1);
    EXPECT_EQ(raw.mousePosition, (Vector2{100, 0}));
    EXPECT_TRUE(raw.mouseButtons[1]);
    // A high-density window: window coordinates are half the drawable pixels.
    in.handleEvent(mouse(SDL_MOUSEMOTION, 50, 0), raw, kWidth, kHeight, 2);
    // The scale of 2 turns x 50 into 100. The height passed in is already in drawable pixels, so
    // the top row is still 479.
    EXPECT_EQ(raw.mousePosition, (Vector2{100, kHeight - 1}));
    // Without touch mode the mouse is no finger.
    in.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), raw, kWidth, kHeight, 1);
    EXPECT_TRUE(raw.fingers.empty());
}

TEST(SdlInputEvents, TouchModeMakesTheMouseFingerZero) {
    SdlInput in(true);
    Input input;
    // This is a reference to the input's own raw state; with a copy, beginFrame would never see
    // the events.
    RawInput& raw = input.raw();
    in.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5), raw, kWidth, kHeight, 1);
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touchCount(), 0) << "hovering is no touch";

    struct Step {
        SDL_Event event;
        TouchPhase phase;
        Vector2 position;
    };
    // One event per frame lets each phase be seen by itself. SDL's y 400 becomes 79 and 380
    // becomes 99.
    const Step steps[] = {
        {mouse(SDL_MOUSEBUTTONDOWN, 10, 400), TouchPhase::Began, {10, kHeight - 1 - 400}},
        {mouse(SDL_MOUSEMOTION, 30, 380), TouchPhase::Moved, {30, kHeight - 1 - 380}},
        {mouse(SDL_MOUSEBUTTONUP, 30, 380), TouchPhase::Ended, {30, kHeight - 1 - 380}},
    };
    for (const Step& s : steps) {
        in.handleEvent(s.event, raw, kWidth, kHeight, 1);
        input.beginFrame(0.016f);
        // The lifted finger still counts as a touch in the frame that reports Ended, and is gone
        // one frame later.
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.getTouch(0).fingerId, 0);
        EXPECT_EQ(input.getTouch(0).phase, s.phase);
        EXPECT_EQ(input.getTouch(0).position, s.position);
    }
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlInputEvents, RealFingersAreFingersInTouchModeAndClicksOtherwise) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 640 is 320 and 0.25 * 480 is
    // 120, the same point as the click below.
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    // SDL also reports a tap as a mouse press from its touch mouse.
    SDL_Event click = mouse(SDL_MOUSEBUTTONDOWN, 320, 120);
    // This id marks the press as made by SDL from a touch, which is how it can be told from a real
    // mouse.
    click.button.which = SDL_TOUCH_MOUSEID;

    SdlInput touch(true);
    RawInput a;
    touch.handleEvent(down, a, kWidth, kHeight, 1);
    touch.handleEvent(click, a, kWidth, kHeight, 1);
    ASSERT_EQ(a.fingers.size(), 1u) << "one finger, not also the mouse's finger 0";
    // SDL's finger id 77 is mapped to a small engine id, which starts at 1 here because 0 belongs
    // to the mouse.
    EXPECT_EQ(a.fingers[0].id, 1);
    EXPECT_EQ(a.fingers[0].position, (Vector2{320, kHeight - 1 - 120}));
    EXPECT_FALSE(a.mouseButtons[0]);
    // The lift must carry the same SDL id as the press, or it could not be matched to the finger.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    touch.handleEvent(up, a, kWidth, kHeight, 1);
    EXPECT_TRUE(a.fingers.empty());

    // Outside touch mode the roles swap: the finger event is ignored and the click made from it
    // counts.
    SdlInput desk(false);
    RawInput b;
    desk.handleEvent(down, b, kWidth, kHeight, 1);
    desk.handleEvent(click, b, kWidth, kHeight, 1);
    EXPECT_TRUE(b.fingers.empty());
    EXPECT_TRUE(b.mouseButtons[0]) << "a tap on a touch screen clicks";
    EXPECT_EQ(b.mousePosition, (Vector2{320, kHeight - 1 - 120}));
}

TEST(SdlInputEvents, TouchModeTiltFollowsLeftAndRightKeys) {
    SdlInput in(true);
    RawInput raw;
    in.update(raw, 0.016f);
    EXPECT_FLOAT_EQ(raw.acceleration.x, 0);
    EXPECT_FLOAT_EQ(raw.acceleration.z, -1);
    in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), raw, kWidth, kHeight, 1);
    in.update(raw, 0.1f);
    EXPECT_GT(raw.acceleration.x, 0);
    EXPECT_LT(raw.acceleration.x, SdlInput::kMaxTilt) << "the tilt ramps like a turned device";
    // Two more seconds of holding the key are enough to reach the limit, and the tilt must then
    // stay there without overshooting.
    for (int i = 0; i < 20; ++i)
        in.update(raw, 0.1f);
    EXPECT_FLOAT_EQ(raw.acceleration.x, SdlInput::kMaxTilt);
    // As x grows, z has to shrink so that the vector keeps length one.
    EXPECT_NEAR(raw.acceleration.sqrMagnitude(), 1.f, 1e-5f) << "one g in all";
    // Right is released first, so that the two keys are not held against each other.
    in.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_RIGHT), raw, kWidth, kHeight, 1);
    in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), raw, kWidth, kHeight, 1);
    for (int i = 0; i < 20; ++i)
        in.update(raw, 0.1f);
    EXPECT_FLOAT_EQ(raw.acceleration.x, -SdlInput::kMaxTilt);

    // Outside touch mode the device lies still.
    SdlInput desk(false);
    RawInput still;
    desk.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), still, kWidth, kHeight, 1);
    // A whole second with the key held would give a clear tilt in touch mode.
    desk.update(still, 1);
    EXPECT_EQ(still.acceleration, (Vector3{0, 0, -1}));
}

TEST(SdlInputEvents, FocusLossCancelsFingersAndReleasesKeys) {
    SdlInput in(true);
    Input input;
    in.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_UP), input.raw(), kWidth, kHeight, 1);
    in.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input.raw(), kWidth, kHeight, 1);
    // The finger has to be seen by one frame before it is cancelled, since this frame starts the
    // touch that the next one ends.
    input.beginFrame(0.016f);
    in.releaseAll(input.raw());
    input.beginFrame(0.016f);
    EXPECT_FALSE(input.getKey(Key::Up));
    ASSERT_EQ(input.touchCount(), 1);
    // Canceled is reported for one frame, like Ended, and then the touch disappears.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touchCount(), 0);
}

class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        // Machines without controller support or virtual joysticks skip the test and do not fail
        // it.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    }
    // GoogleTest calls this even when SetUp skipped, and SDL_Quit may be called after a failed
    // SDL_Init.
    void TearDown() override { SDL_Quit(); }

    // Feeds SDL's queue to the input, as the backend's event loop does.
    void pump(SdlInput& in, RawInput& raw) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in.handleEvent(e, raw, kWidth, kHeight, 1);
        // Runs after the queue is empty, so it works on the state left by the newest events.
        in.update(raw, 0.016f);
    }
    SDL_Joystick* joystick() { return SDL_JoystickFromInstanceID(instance); }

    int device = -1;
    SDL_JoystickID instance = -1;
};

TEST_F(VirtualPad, SticksTriggersAndButtonsAfterHotPlug) {
    SdlInput in(false);
    RawInput raw;
    // The pad was attached in SetUp, before this SdlInput existed; its added event has waited in
    // the queue until now.
    pump(in, raw);
    ASSERT_EQ(in.controllerCount(), 1) << "the added event opens it";
    instance = SDL_JoystickGetDeviceInstanceID(device);
    // The test needs its own open handle to move the virtual axes and buttons, and closes it
    // before detaching.
    SDL_Joystick* js = SDL_JoystickOpen(device);
    ASSERT_NE(js, nullptr);

    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, 1000);  // inside the dead zone
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    pump(in, raw);
    EXPECT_NEAR(raw.padHorizontal, 1, 1e-3);
    EXPECT_EQ(raw.padVertical, 0);
    EXPECT_TRUE(raw.padBrake);
    EXPECT_FALSE(raw.padBack);

    // Stick up is forward, from nothing at the dead zone's edge: half way up reads 0.46; the
    // triggers drive when pressed further than the stick.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -16384);
    pump(in, raw);
    EXPECT_NEAR(raw.padVertical, 0.458, 0.01);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump(in, raw);
    // The left trigger drives backwards; fully pressed, its -1 outweighs the stick's 0.46, which
    // is still held.
    EXPECT_NEAR(raw.padVertical, -1, 0.01);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_START, 1);
    pump(in, raw);
    EXPECT_TRUE(raw.padBack);

    SDL_JoystickClose(js);
    // Detaching queues a removal event, which the next pump delivers.
    SDL_JoystickDetachVirtual(device);
    pump(in, raw);
    EXPECT_EQ(in.controllerCount(), 0);
    // The stick and button A were never let go, so the removal itself has to clear what they had
    // set.
    EXPECT_EQ(raw.padHorizontal, 0);
    EXPECT_FALSE(raw.padBrake);
}

}  // namespace
}  // namespace hv
