/*
 * Places a button's touch zone on the screen and notes which half of it a touch began in.
 */
#include "game/player/GuiButton.h"

#include "engine/core/Screen.h"
#include "game/core/Config.h"

namespace game {

void GuiButton::StartMe() {
    hv::GuiTexture* t = texture();
    hv::Rect zone = t ? t->pixelInset : hv::Rect{};
    const hv::Vector3& anchor = transform().localPosition();
    zone.x += anchor.x * static_cast<float>(hv::Screen::width());
    // An anchor of 0.5 on a screen 1000 pixels high moves the zone up by 500.
    zone.y += anchor.y * static_cast<float>(hv::Screen::height());
    setZone(zone);
}

void GuiButton::ResetButton() {
    lastFingerId = -1;
    status = Config::touchNone;
}

void GuiButton::onTouch(const hv::Touch& touch) {
    if (status != Config::touchDown) return;
    left = touch.position.x < guiCenter.x;
    up = touch.position.y < guiCenter.y;
}

}  // namespace game
