#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/StickResponse.h"

union SDL_Event;

namespace hv {

/// Turns SDL keyboard, mouse, finger and game-controller events into the engine's RawInput.
/// In touch mode the mouse plays finger 0 and the device tilt comes from Left/Right or the pad.
class SdlInput {
public:
    /// Most tilt the keys or a full stick deflection give, in g (about 45 degrees).
    static constexpr float kMaxTilt = 0.7f;
    /// g per second the key tilt moves toward its target.
    static constexpr float kTiltRate = 3.f;
    /// Dead zone and full deflection of the sticks and triggers.
    static constexpr StickResponse kResponse{};

    /// `touchMode`: the mouse plays finger 0 and tilt comes from Left/Right or the pad.
    explicit SdlInput(bool touchMode) : touch_(touchMode) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Applies one event to `raw`. `viewWidth` x `viewHeight` is the drawable size in pixels and
    /// `scale` the drawable-to-window ratio, so positions come out in drawable pixels with y up.
    void handleEvent(const SDL_Event& e, RawInput& raw, int viewWidth, int viewHeight, float scale);
    /// Once per frame before the engine frame: pad axes and buttons, tilt.
    void update(RawInput& raw, float dt);
    /// Releases everything held (focus loss: key-up events never arrive).
    void releaseAll(RawInput& raw);

    /// Rumbles every open pad that can at `strength` (0..1) for `seconds`.
    void rumble(float strength, float seconds);
    /// Game controllers open now.
    int controllerCount() const { return static_cast<int>(pads_.size()); }
    /// Whether the mouse plays a finger.
    bool touchMode() const { return touch_; }

private:
    struct Pad {
        void* controller;  // SDL_GameController*
        int32_t instance;
    };
    void openPad(int deviceIndex);
    void closePad(int32_t instance);
    void setFinger(RawInput& raw, int id, float x, float y, bool down);

    bool touch_;
    bool mouseFingerDown_ = false;
    float keyTilt_ = 0;
    bool tiltLeft_ = false, tiltRight_ = false;
    std::vector<Pad> pads_;
    std::vector<int64_t> touchIds_;  // SDL finger ids; index + 1 is the engine's finger id
};

/// Engine key for an SDL scancode (a place on the keyboard); Key::None when the game has no use
/// for it.
Key keyFromScancode(int scancode);

}  // namespace hv
