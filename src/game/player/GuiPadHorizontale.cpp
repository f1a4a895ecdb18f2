/*
 * Steers along x with a knob that follows the finger, while update brings the value back to 0 once
 * the pad is free.
 */
#include "game/player/GuiPadHorizontale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"

namespace game {

void GuiPadHorizontale::StartMe() {
    hv::GuiTexture* t = texture();
    setZone(t ? t->pixelInset : hv::Rect{});
    knob_.find(gameObject());
    centreKnob();
    isActive = true;
}

void GuiPadHorizontale::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    targetPosition = {};
    centreKnob();
}

void GuiPadHorizontale::update() {
    if (status != Config::touchNone || hv::mathf::approximately(position.x, 0)) return;
    float step = kGlideSpeed * hv::Time::deltaTime();
    // A step larger than the rest ends exactly at 0, so the value can't swing past it. From full
    // lock the glide takes 1 / 5 = 0.2 seconds.
    position.x =
        step > std::abs(position.x) ? 0.f : position.x - hv::mathf::sign(position.x) * step;
}

void GuiPadHorizontale::centreKnob() {
    float side = 0.8f * touchZone.height;
    knob_.place(
        {guiCenter.x - side * 0.5f, touchZone.y + (touchZone.height - side) * 0.5f, side, side});
    MobilePadRect = knob_.rect;
}

void GuiPadHorizontale::onTouch(const hv::Touch& touch) {
    position = clampedValue(touch.position);
    targetPosition = position;
    if (status == Config::touchUp) {
        centreKnob();
        return;
    }
    float side = 0.8f * touchZone.height;
    hv::Rect r = MobilePadRect;
    // The knob stays inside the zone: with x from 0 to 300 and a side of 80, a touch at 10 would
    // give -30 and is held at 0.
    r.x = std::max(touchZone.x, std::min(touch.position.x - side * 0.5f, touchZone.xMax() - side));
    knob_.place(r);
    MobilePadRect = r;
}

}  // namespace game
