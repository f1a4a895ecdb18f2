/*
 * Turns an object about the vertical axis every frame, by pointer movement while a press lasts and
 * at a steady slow rate otherwise.
 */
#include "game/world/RotateObjectAround.h"

#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

namespace {

struct PointerEdges {
    bool pressed = false;
    bool released = false;
};

PointerEdges pointerEdges(const hv::Input& in) {
    PointerEdges e{in.getMouseButtonDown(0), in.getMouseButtonUp(0)};
    if (in.touchCount() > 0) {
        const hv::TouchPhase p = in.getTouch(0).phase;
        e.pressed = e.pressed || p == hv::TouchPhase::Began;
        e.released = e.released || p == hv::TouchPhase::Ended || p == hv::TouchPhase::Canceled;
    }
    return e;
}

}  // namespace

void RotateObjectAround::update() {
    const hv::Input& in = hv::input();
    const PointerEdges e = pointerEdges(in);
    // The release is applied after the press, so a tap that begins and ends within one frame
    // leaves held_ false and the idle spin goes on.
    if (e.pressed) held_ = true;
    if (e.released) held_ = false;
    if (held_)
        transform().rotate(hv::Vector3::up(), -(in.getAxis("Mouse X") * SensitivityX));
    else
        transform().rotate(hv::Vector3::up(), -kIdleDegreesPerSecond * hv::Time::deltaTime());
}

}  // namespace game
