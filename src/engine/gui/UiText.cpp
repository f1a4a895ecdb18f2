/*
 * Turns a text element into one text command, converting sizes from canvas units to pixels. The
 * style is filled in first because placeText then works on that command.
 */
#include "engine/gui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GuiDrawList.h"
#include "engine/gui/TextPlacement.h"

namespace hv {

void UiText::draw(UiDrawContext& ctx) const {
    if (text.empty()) return;
    GuiDrawCommand& c = ctx.list.add(GuiDrawKind::Text, GuiDrawSource::Retained);
    c.rect = ctx.rect;
    c.text = text;
    c.color = color;
    GuiTextStyle& t = c.textStyle;
    // Never below 1 pixel: size 14 at scale 0.03 rounds to 0 and is raised to 1.
    t.fontSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scale)));
    t.alignment = alignment;
    t.wordWrap = wordWrap;
    t.bold = bold;
    t.effect = effect;
    t.effectColor = effectColor;
    t.effectDistance = effectDistance * ctx.scale;
    placeText(ctx.fonts, c);
}

}  // namespace hv
