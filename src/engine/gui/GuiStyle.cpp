#include "engine/gui/GuiStyle.h"

namespace hv {

const GuiStyleState& GuiStyle::state(GuiControlState s) const {
    const GuiStyleState& chosen = s == GuiControlState::Active  ? active
                                  : s == GuiControlState::Hover ? hover
                                                                : normal;
    return chosen.visible() ? chosen : normal;
}

TextOptions GuiStyle::textOptions(float wrapWidth) const {
    TextOptions o;
    o.bold = bold;
    o.wrapWidth = wordWrap ? wrapWidth : 0;
    o.align = anchorAlign(alignment);
    o.effect = effect;
    o.effectColor = effectColor;
    o.effectDistance = effectDistance;
    return o;
}

}  // namespace hv
