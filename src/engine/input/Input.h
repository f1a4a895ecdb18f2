#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/KeyBindings.h"
#include "engine/input/Keys.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< pixels, origin bottom-left
    Vector2 deltaPosition;  ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// What a backend reports: the raw device state, written between frames.
struct RawInput {
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    /// Keys that went down since the last frame, even if already up again: a tap shorter than
    /// a frame still counts once. Input clears them as it starts a frame.
    std::array<bool, static_cast<size_t>(Key::Count)> keysPressed{};
    std::array<bool, 3> mouseButtons{};
    Vector2 mousePosition;  ///< pixels, origin bottom-left
    /// Analog axes from a gamepad, -1..1; used directly when larger than the keys' value.
    float padHorizontal = 0, padVertical = 0;
    bool padBrake = false;
    bool padBack = false;
    /// Fingers currently down, with their positions; phases are derived by Input.
    struct Finger {
        int id;
        Vector2 position;
        bool canceled = false;
    };
    std::vector<Finger> fingers;
    Vector3 acceleration{0, 0, -1};  ///< device acceleration in g
};

/// The input model of the engine: named axes "Horizontal"/"Vertical" smoothed toward the key
/// state, the button "Brake", keys with this-frame edges, mouse and touches.
class Input {
public:
    /// Key smoothing: units per second toward the pressed direction and back to rest.
    static constexpr float kSensitivity = 3.f;
    static constexpr float kGravity = 3.f;
    /// The steering keys ramp in over about 0.3 s, so a tap is a nudge, and let go about
    /// twice as fast, as a released wheel centres.
    static constexpr float kSteerSensitivity = 3.5f;
    static constexpr float kSteerGravity = 6.f;

    /// The state backends and scripts write; applied at the frame's input phase.
    RawInput& raw() { return raw_; }
    /// Applies the raw state for a frame of `dt` real seconds: edges, axes, touch phases.
    void beginFrame(float dt);

    /// Pointer movement of this frame behind the axes "Mouse X" and "Mouse Y", per pixel.
    static constexpr float kPointerAxisPerPixel = 0.1f;

    /// Named axis value in -1..1 ("Horizontal", "Vertical"); "Mouse X" and "Mouse Y" are the
    /// pointer's movement this frame (the first finger's while one is down, else the mouse's)
    /// in pixels × kPointerAxisPerPixel, unbounded. 0 for unknown names.
    float getAxis(std::string_view name) const;
    /// Axis without smoothing: -1, 0 or 1 from the keys (or the pad's value).
    float getAxisRaw(std::string_view name) const;
    /// Named button ("Brake"; "Cancel" is the back key).
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getKey(Key k) const { return keys_[idx(k)]; }
    bool getKeyDown(Key k) const { return keys_[idx(k)] && !prevKeys_[idx(k)]; }
    bool getKeyUp(Key k) const { return !keys_[idx(k)] && prevKeys_[idx(k)]; }
    bool getMouseButton(int b) const { return valid(b) && mouse_[b]; }
    bool getMouseButtonDown(int b) const { return valid(b) && mouse_[b] && !prevMouse_[b]; }
    bool getMouseButtonUp(int b) const { return valid(b) && !mouse_[b] && prevMouse_[b]; }
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 acceleration() const { return raw_.acceleration; }
    bool anyKeyDown() const;

    /// The keys of the player's actions; the axes, "Brake" and the back key (Escape) follow
    /// them from the next frame on.
    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    /// Whether one of `a`'s keys is held this frame.
    bool getAction(Action a) const;
    /// Whether one of `a`'s keys went down this frame.
    bool getActionDown(Action a) const;

    /// A request to shake the gamepads.
    struct Rumble {
        float strength = 0;  ///< 0..1
        float seconds = 0;
        int count = 0;  ///< requests made so far (the last one is described)
    };
    /// Asks the backend to rumble the pads at `strength` (0..1, clamped) for `seconds`; a
    /// weaker request while a stronger one is pending this frame is dropped. Nothing happens
    /// while rumble is off.
    void rumble(float strength, float seconds);
    /// The request made this frame, for the backend to play; cleared by taking it.
    std::optional<Rumble> takeRumble();
    /// The last request made, whether or not a backend played it (tests, the runner).
    const Rumble& lastRumble() const { return lastRumble_; }
    void setRumbleEnabled(bool on) { rumbleEnabled_ = on; }
    bool rumbleEnabled() const { return rumbleEnabled_; }

    /// Forces an axis value (tests and the headless runner's --axis option); NaN releases it.
    void holdAxis(std::string_view name, float value);
    void resetAxes();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static bool valid(int b) { return b >= 0 && b < 3; }
    float keyTarget(Action negative, Action positive) const;
    bool held(Action a, const std::array<bool, static_cast<size_t>(Key::Count)>& keys) const;
    static float smooth(float value, float target, float dt, float sensitivity, float gravity);

    RawInput raw_;
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{}, prevKeys_{};
    std::array<bool, 3> mouse_{}, prevMouse_{};
    Vector2 mousePosition_;
    Vector2 pointerDelta_;
    std::vector<Touch> touches_;
    std::vector<RawInput::Finger> prevFingers_;
    float horizontal_ = 0, vertical_ = 0;
    float heldHorizontal_ = 0, heldVertical_ = 0;
    bool holdH_ = false, holdV_ = false;
    bool brake_ = false, prevBrake_ = false;
    bool back_ = false, prevBack_ = false;
    KeyBindings bindings_;
    std::optional<Rumble> pendingRumble_;
    Rumble lastRumble_;
    bool rumbleEnabled_ = true;
};

}  // namespace hv
