/*
 * Turns raw device state into input that stays steady for a whole frame. beginFrame saves the last
 * state, takes in keys, mouse and fingers, then moves the smoothed axes; the queries compare the
 * current and previous copies to find edges. It must run once per frame, before the queries, or
 * edges repeat or get lost. Pad axes and acceleration are the exception: they are read straight
 * from the raw state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {

// The key array is a parameter so that getActionDown can ask the same question of the previous
// frame.
bool Input::held(Action a, const std::array<bool, static_cast<size_t>(Key::Count)>& keys) const {
    for (int slot = 0; slot < KeyBindings::kSlots; ++slot)
        if (Key k = bindings_.key(a, slot); k != Key::None && keys[idx(k)]) return true;
    return false;
}

// Holding both directions cancels out to 0.
float Input::keyTarget(Action negative, Action positive) const {
    float t = 0;
    if (held(negative, keys_)) t -= 1;
    if (held(positive, keys_)) t += 1;
    return t;
}

bool Input::getAction(Action a) const {
    return held(a, keys_);
}

bool Input::getActionDown(Action a) const {
    // Edges belong to the action, not the key: pressing its second key while the first is held is
    // no new press.
    return held(a, keys_) && !held(a, prevKeys_);
}

void Input::rumble(float strength, float seconds) {
    // Written as negated comparisons so that NaN is turned away too.
    if (!rumbleEnabled_ || !(strength > 0) || !(seconds > 0)) return;
    strength = std::min(strength, 1.f);
    // An equal request is dropped as well; a stronger one replaces the pending one along with its
    // duration. Dropped requests do not raise the count.
    if (pendingRumble_ && pendingRumble_->strength >= strength) return;
    lastRumble_ = {strength, seconds, lastRumble_.count + 1};
    pendingRumble_ = lastRumble_;
}

std::optional<Input::Rumble> Input::takeRumble() {
    std::optional<Rumble> r = pendingRumble_;
    pendingRumble_.reset();
    return r;
}

float Input::smooth(float value, float target, float dt, float sensitivity, float gravity) {
    // Reversing direction snaps through zero so a turn the other way responds at once.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    float rate = target == 0 ? gravity : sensitivity;
    return mathf::moveTowards(value, target, rate * dt);
}

void Input::beginFrame(float dt) {
    // Must come before keys_ is rebuilt, or no key would ever show an edge.
    prevKeys_ = keys_;
    // A key tapped between two frames reads as held for this one frame, so its press and its
    // release both show.
    for (size_t i = 0; i < keys_.size(); ++i)
        keys_[i] = raw_.keys[i] || raw_.keysPressed[i];
    // Cleared only after merging; left set, a tapped key would read as held for good.
    raw_.keysPressed.fill(false);
    // The game reads the back action as Escape, whichever key it is bound to; the pad's
    // Start/Back is the same back key.
    keys_[idx(Key::Escape)] = held(Action::Back, keys_) || raw_.padBack;
    prevMouse_ = mouse_;
    mouse_ = raw_.mouseButtons;
    // Taken before mousePosition_ is overwritten, while it still holds last frame's position.
    pointerDelta_ = raw_.mousePosition - mousePosition_;
    mousePosition_ = raw_.mousePosition;

    horizontal_ = smooth(horizontal_, keyTarget(Action::SteerLeft, Action::SteerRight), dt,
                         kSteerSensitivity, kSteerGravity);
    vertical_ =
        smooth(vertical_, keyTarget(Action::Reverse, Action::Throttle), dt, kSensitivity, kGravity);

    prevBrake_ = brake_;
    brake_ = held(Action::Beacon, keys_) || raw_.padBrake;
    prevBack_ = back_;
    back_ = keys_[idx(Key::Escape)];

    touches_.clear();
    for (const auto& f : raw_.fingers) {
        auto prev = std::find_if(prevFingers_.begin(), prevFingers_.end(),
                                 [&](const RawInput::Finger& p) { return p.id == f.id; });
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (prev == prevFingers_.end()) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - prev->position;
            t.phase = f.canceled                     ? TouchPhase::Canceled
                      : t.deltaPosition != Vector2{} ? TouchPhase::Moved
                                                     : TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
    // Fingers missing from the raw list have lifted and end at their last known position.
    // Cancelled ones are skipped, as they were already reported as Canceled.
    for (const auto& p : prevFingers_) {
        if (p.canceled) continue;
        bool still = std::any_of(raw_.fingers.begin(), raw_.fingers.end(),
                                 [&](const RawInput::Finger& f) { return f.id == p.id; });
        if (!still) touches_.push_back({p.id, p.position, {}, TouchPhase::Ended});
    }
    // Copied before the erase below so that the canceled flag survives into the next frame, where
    // the loop above needs it to avoid adding an Ended.
    prevFingers_ = raw_.fingers;
    // A cancelled finger is reported once, then forgotten.
    std::erase_if(raw_.fingers, [](const RawInput::Finger& f) { return f.canceled; });
}

float Input::getAxis(std::string_view name) const {
    // The larger magnitude wins and keeps its sign: keys 0.4 against pad -0.7 gives -0.7. Ties go
    // to the keys.
    auto pick = [](float keys, float pad) { return std::fabs(pad) > std::fabs(keys) ? pad : keys; };
    if (name == "Horizontal")
        return holdH_ ? heldHorizontal_ : pick(horizontal_, raw_.padHorizontal);
    if (name == "Vertical") return holdV_ ? heldVertical_ : pick(vertical_, raw_.padVertical);
    if (name == "Mouse X" || name == "Mouse Y") {
        // Lifted fingers still count here with a zero delta, so the frame in which the last finger
        // goes up reads 0, not the mouse's movement.
        const Vector2 d = touches_.empty() ? pointerDelta_ : touches_.front().deltaPosition;
        return (name == "Mouse X" ? d.x : d.y) * kPointerAxisPerPixel;
    }
    return 0;
}

float Input::getAxisRaw(std::string_view name) const {
    auto pick = [](float keys, float pad) { return std::fabs(pad) > std::fabs(keys) ? pad : keys; };
    if (name == "Horizontal")
        return holdH_ ? heldHorizontal_
                      : pick(keyTarget(Action::SteerLeft, Action::SteerRight), raw_.padHorizontal);
    if (name == "Vertical")
        return holdV_ ? heldVertical_
                      : pick(keyTarget(Action::Reverse, Action::Throttle), raw_.padVertical);
    return 0;
}

bool Input::getButton(std::string_view name) const {
    if (name == "Brake") return brake_;
    if (name == "Cancel") return back_;
    return false;
}

bool Input::getButtonDown(std::string_view name) const {
    if (name == "Brake") return brake_ && !prevBrake_;
    if (name == "Cancel") return back_ && !prevBack_;
    return false;
}

bool Input::anyKeyDown() const {
    for (size_t i = 1; i < keys_.size(); ++i)
        if (keys_[i] && !prevKeys_[i]) return true;
    return false;
}

// A hold only masks the axis: beginFrame keeps smoothing underneath, so releasing it returns to
// the value the keys have reached by then. Other names are ignored.
void Input::holdAxis(std::string_view name, float value) {
    bool release = std::isnan(value);
    if (name == "Horizontal") {
        holdH_ = !release;
        heldHorizontal_ = release ? 0 : mathf::clamp(value, -1.f, 1.f);
    } else if (name == "Vertical") {
        holdV_ = !release;
        heldVertical_ = release ? 0 : mathf::clamp(value, -1.f, 1.f);
    }
}

// Key and pad state stay as they are, so a key still held ramps its axis up again from 0 on the
// next frame.
void Input::resetAxes() {
    horizontal_ = vertical_ = 0;
    holdH_ = holdV_ = false;
}

}  // namespace hv
