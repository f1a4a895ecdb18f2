/*
 * Notes which half of the zone a touch began in; later movement of the finger leaves left and up
 * unchanged.
 */
#include "game/player/GuiButtonRect.h"

#include "game/core/Config.h"

namespace game {

void GuiButtonRect::ResetButton() {
    lastFingerId = -1;
    status = Config::touchNone;
}

void GuiButtonRect::onTouch(const hv::Touch& touch) {
    if (status != Config::touchDown) return;
    left = touch.position.x < guiCenter.x;
    up = touch.position.y < guiCenter.y;
}

}  // namespace game
