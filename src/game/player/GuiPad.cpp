/*
 * Turns touches into a pad value, which stays at the last touch until ResetPad sets it back to
 * zero.
 */
#include "game/player/GuiPad.h"

#include "game/core/Config.h"

namespace game {

void GuiPad::StartMe() {
    hv::GuiTexture* t = texture();
    setZone(t ? t->pixelInset : hv::Rect{});
    isActive = true;
}

void GuiPad::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = {};
}

void GuiPad::onTouch(const hv::Touch& touch) {
    position = Normalize ? clampedValue(touch.position) : touch.position;
}

}  // namespace game
