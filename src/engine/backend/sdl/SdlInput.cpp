/*
 * Turns SDL events and gamepad state into the engine's RawInput. handleEvent() records key, mouse,
 * finger and device changes one event at a time, while update() polls the open pads and, in touch
 * mode, works out a tilt. The queue should be drained before update(), because the tilt follows
 * arrow-key flags set by the events. Pointer positions become drawable pixels counted from the
 * bottom-left. releaseAll() drops what is held when the window loses the player's attention.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace hv {

// Letters, digits and function keys are mapped by their offset within a range, which needs the Key
// values to run in the same order as SDL's: scancode C is A + 2 and becomes Key::A + 2. Unmapped
// keys give Key::None.
Key keyFromScancode(int scancode) {
    // Scancodes name places on the keyboard, not letters: WASD stays where it is on any layout.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL places 0 after 9, so zero falls outside this range and is handled in the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    // Keypad digits share the number row's keys, so the engine cannot tell the two apart.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_KP_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0:
            return Key::Num0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// pads_ owns the handles that openPad() opened.
SdlInput::~SdlInput() {
    for (Pad& p : pads_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
}

void SdlInput::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as pads come and go, while the instance id lasts for the whole
    // connection, so pads are matched by the latter.
    int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& p : pads_)
        if (p.instance == instance) return;  // the start-up scan and the added event overlap
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    pads_.push_back({c, instance});
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlInput::closePad(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    pads_.erase(it);
    Log::info("gamepad disconnected");
}

// Adds the finger or moves it when `down` is true and removes it otherwise. Lifting an unknown id
// does nothing.
void SdlInput::setFinger(RawInput& raw, int id, float x, float y, bool down) {
    auto it = std::find_if(raw.fingers.begin(), raw.fingers.end(),
                           [&](const RawInput::Finger& f) { return f.id == id; });
    if (!down) {
        if (it != raw.fingers.end()) raw.fingers.erase(it);
        return;
    }
    if (it == raw.fingers.end())
        raw.fingers.push_back({id, {x, y}, false});
    else
        it->position = {x, y};
}

void SdlInput::handleEvent(const SDL_Event& e, RawInput& raw, int viewWidth, int viewHeight,
                           float scale) {
    // Window y grows downward and the engine's upward. With viewHeight 1440 and scale 2, window y
    // 10 becomes 1440 - 1 - 20 = 1419.
    auto flipY = [&](float windowY) {
        return static_cast<float>(viewHeight) - 1 - windowY * scale;
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            Key k = keyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) {
                raw.keys[static_cast<size_t>(k)] = down;
                // The release does not clear this mark, so a key pressed and let go within one
                // poll still counts as pressed.
                if (down && !e.key.repeat) raw.keysPressed[static_cast<size_t>(k)] = true;
            }
            if (k == Key::Left) tiltLeft_ = down;
            if (k == Key::Right) tiltRight_ = down;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // In touch mode real fingers arrive on their own; otherwise a tap is a click.
            if (touch_ && e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Other buttons give -1: they update the pointer position but no button state.
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            Vector2 p{static_cast<float>(e.button.x) * scale,
                      flipY(static_cast<float>(e.button.y))};
            raw.mousePosition = p;
            if (b >= 0) raw.mouseButtons[static_cast<size_t>(b)] = down;
            // In touch mode the left button acts as finger 0.
            if (touch_ && b == 0) {
                mouseFingerDown_ = down;
                setFinger(raw, 0, p.x, p.y, down);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (touch_ && e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p{static_cast<float>(e.motion.x) * scale,
                      flipY(static_cast<float>(e.motion.y))};
            raw.mousePosition = p;
            // Moves the finger only while the button is held; otherwise setFinger() would create
            // one from mere hovering.
            if (touch_ && mouseFingerDown_) setFinger(raw, 0, p.x, p.y, true);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!touch_) break;
            // Engine ids start at 1 so the mouse's finger 0 never collides with a real one.
            auto it = std::find(touchIds_.begin(), touchIds_.end(), e.tfinger.fingerId);
            // A finger keeps its slot until it lifts, and its engine id is the slot number plus 1;
            // -1 marks a free slot. With two fingers down as 1 and 2, lifting the first and
            // touching again gives the new one id 1 while the other stays 2.
            if (it == touchIds_.end()) {
                // Motion or a lift from a finger without a slot, such as one dropped by
                // releaseAll(), is ignored.
                if (e.type != SDL_FINGERDOWN) break;
                it = std::find(touchIds_.begin(), touchIds_.end(), int64_t{-1});
                if (it == touchIds_.end()) it = touchIds_.insert(touchIds_.end(), int64_t{-1});
                *it = e.tfinger.fingerId;
            }
            int id = static_cast<int>(it - touchIds_.begin()) + 1;
            // Finger positions come normalised to the window.
            const float w = static_cast<float>(viewWidth), h = static_cast<float>(viewHeight);
            bool down = e.type != SDL_FINGERUP;
            // With h = 720, a normalised y of 0.25 becomes 720 - 1 - 180 = 539.
            setFinger(raw, id, e.tfinger.x * w, h - 1 - e.tfinger.y * h, down);
            if (!down) *it = -1;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL puts the instance id in `which` here, but a device index in the added event
            // above.
            closePad(e.cdevice.which);
            break;
        default:
            break;
    }
}

void SdlInput::update(RawInput& raw, float dt) {
    // Sint16 reaches -32768, which divided by 32767 falls just below -1; the max() holds it at -1.
    auto norm = [](Sint16 v) {
        return kResponse.axis(std::max(-1.f, static_cast<float>(v) / 32767.f));
    };
    // Picks the value of greater magnitude and keeps its sign: 0.3 against -0.8 gives -0.8.
    // Several pads therefore compete instead of adding up.
    auto larger = [](float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; };
    float h = 0, v = 0;
    bool brake = false, back = false;
    for (const Pad& p : pads_) {
        auto* c = static_cast<SDL_GameController*>(p.controller);
        h = larger(h, norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)));
        // SDL's stick y grows downward; the engine's Vertical is positive forward.
        v = larger(v, -norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)));
        // The right trigger drives forward and the left one back; pulled equally they cancel out.
        float triggers = norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) -
                         norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        v = larger(v, triggers);
        brake = brake || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
        back = back || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START) ||
               SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK);
    }
    // Written on each update, so the values return to rest once no pad is connected.
    raw.padHorizontal = h;
    raw.padVertical = v;
    raw.padBrake = brake;
    raw.padBack = back;

    if (touch_) {
        // Both arrows together give a target of 0. The step is scaled by dt, so the tilt turns at
        // the same rate whatever the frame rate.
        float target = (tiltRight_ ? kMaxTilt : 0.f) - (tiltLeft_ ? kMaxTilt : 0.f);
        keyTilt_ = mathf::moveTowards(keyTilt_, target, kTiltRate * dt);
        // The vector below keeps length 1: x = 0.6 gives z = -0.8. The max() there guards the root
        // against a negative value.
        float x = larger(keyTilt_, h * kMaxTilt);
        // A device held face up, rolled about its long axis: gravity moves from -z into x.
        raw.acceleration = {x, 0, -std::sqrt(std::max(0.f, 1 - x * x))};
    }
}

void SdlInput::rumble(float strength, float seconds) {
    // Clamped before the casts, as an out-of-range float has no defined integer value. Strength
    // 0.5 gives 32767 for the heavy motor and 16383 for the light one; the time is capped at 5000
    // ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.f, 5.f) * 1000.f);
    // The heavy motor takes the whole strength, the light one a touch of it for texture.
    for (const Pad& p : pads_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(p.controller), level,
                                 static_cast<Uint16>(level / 2), ms);
}

// Key and button releases may go to another window while this one is out of focus, so without this
// they would stay held on return.
void SdlInput::releaseAll(RawInput& raw) {
    raw.keys.fill(false);
    raw.mouseButtons.fill(false);
    // Fingers in flight are reported cancelled once, as a system interruption would.
    for (RawInput::Finger& f : raw.fingers)
        f.canceled = true;
    mouseFingerDown_ = false;
    tiltLeft_ = tiltRight_ = false;
    // With the slots freed, a finger still on the glass is ignored until it touches down anew.
    std::fill(touchIds_.begin(), touchIds_.end(), int64_t{-1});
}

}  // namespace hv
