/*
 * Picks the background for a control's state and converts a style to text options through
 * GuiTextStyle, so measuring and drawing share one conversion.
 */
#include "engine/gui/GuiStyle.h"

#include "engine/gui/GuiDrawList.h"

namespace hv {

const GuiStyleState& GuiStyle::state(GuiControlState s) const {
    const GuiStyleState& chosen = s == GuiControlState::Active  ? active
                                  : s == GuiControlState::Hover ? hover
                                                                : normal;
    // Normal may be invisible too, so callers still have to check visible().
    return chosen.visible() ? chosen : normal;
}

TextOptions GuiStyle::textOptions(float wrapWidth) const {
    return GuiTextStyle::of(*this).options(wrapWidth);
}

}  // namespace hv
