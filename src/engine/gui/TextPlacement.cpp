/*
 * Measures a command's text and anchors the block inside its padded rect, storing the result in
 * the command.
 */
#include "engine/gui/TextPlacement.h"

#include <cmath>

#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiDrawList.h"

namespace hv {

void placeText(FontLibrary& fonts, GuiDrawCommand& cmd) {
    Rect content = cmd.textStyle.padding.remove(cmd.rect);
    Vector2 size = fonts.measure(cmd.text, cmd.textStyle.fontSize, cmd.textOptions());
    float fx = anchorFractionX(cmd.textStyle.alignment);
    float fy = anchorFractionY(cmd.textStyle.alignment);
    cmd.textSize = size;
    // The anchor fraction splits the slack: width 100, text 41, centred gives 29.5, rounded to 30.
    // Oversized text has negative slack and overflows.
    cmd.textPosition = {std::round(content.x + (content.width - size.x) * fx),
                        std::round(content.y + (content.height - size.y) * fy)};
}

}  // namespace hv
