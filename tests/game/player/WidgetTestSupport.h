/*
 * Helpers for testing touch widgets without a scene: the touch functions build single finger
 * events by phase, and makeWidget builds the object they act on. One finger's events must share
 * the same finger number.
 */
#pragma once

#include "engine/core/Api.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"

namespace game::test {

inline hv::Touch touchAt(int finger, float x, float y, hv::TouchPhase phase) {
    hv::Touch t;
    t.fingerId = finger;
    t.position = {x, y};
    t.phase = phase;
    return t;
}
inline hv::Touch began(int finger, float x, float y) {
    return touchAt(finger, x, y, hv::TouchPhase::Began);
}
inline hv::Touch moved(int finger, float x, float y) {
    return touchAt(finger, x, y, hv::TouchPhase::Moved);
}
inline hv::Touch ended(int finger, float x, float y) {
    return touchAt(finger, x, y, hv::TouchPhase::Ended);
}

/// An object with a screen texture at `rect` and the widget W; `knob` adds a "MobilePad" child.
template <class W>
W* makeWidget(const char* name, const hv::Rect& rect, bool knob = false) {
    hv::GameObject* obj = hv::createObject(name);
    obj->addComponent<hv::GuiTexture>()->pixelInset = rect;
    if (knob) hv::createObject("MobilePad", &obj->transform())->addComponent<hv::GuiTexture>();
    // The widget is added last, so its texture and knob already exist by then.
    return obj->addComponent<W>();
}

// Finds the child by the name makeWidget gives it; null when the widget was made without a knob.
inline hv::GuiTexture* knobOf(hv::Component* widget) {
    hv::Transform* t = widget->transform().find("MobilePad");
    return t ? t->gameObject().getComponent<hv::GuiTexture>() : nullptr;
}

}  // namespace game::test
