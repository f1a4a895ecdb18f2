/*
 * Works out a control's look from its flags on each call, so no stored look can go stale.
 */
#include "engine/gui/UiSelectable.h"

namespace hv {

UiSelectable::State UiSelectable::state() const {
    if (!interactable) return State::Disabled;
    // The order ranks the looks: a control both pressed and hovered shows as Pressed.
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color UiSelectable::currentTint() const {
    switch (state()) {
        case State::Disabled:
            return colors.disabled;
        case State::Pressed:
            return colors.pressed;
        case State::Highlighted:
            return colors.highlighted;
        case State::Normal:
            break;
    }
    return colors.normal;
}

}  // namespace hv
