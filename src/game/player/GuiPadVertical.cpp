/*
 * Takes the zone from the layout picture at start and places the knob in it, then turns each owned
 * touch into a clamped offset from the zone's centre. The value is set at once, without smoothing.
 * A release recentres only the knob; the value returns to zero when ResetPad runs.
 */
#include "game/player/GuiPadVertical.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/core/Config.h"

namespace game {

void GuiPadVertical::StartMe() {
    hv::GuiTexture* t = texture();
    setZone(t ? t->pixelInset : hv::Rect{});
    knob_.find(gameObject());
    centreKnob();
    isActive = true;
}

void GuiPadVertical::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = {};
    targetPosition = {};
    centreKnob();
}

void GuiPadVertical::centreKnob() {
    // A zone 100 pixels wide gives an 80 pixel knob, inset 10 on either side.
    float side = 0.8f * touchZone.width;
    knob_.place(
        {touchZone.x + (touchZone.width - side) * 0.5f, guiCenter.y - side * 0.5f, side, side});
    MobilePadRect = knob_.rect;
}

void GuiPadVertical::onTouch(const hv::Touch& touch) {
    position = clampedValue(touch.position);
    targetPosition = position;
    if (status == Config::touchUp) {
        centreKnob();
        return;
    }
    float side = 0.8f * touchZone.width;
    hv::Rect r = MobilePadRect;
    // Bottom edge first, top edge last: a zone lower than the knob keeps it at the bottom.
    r.y = std::max(touchZone.y, std::min(touch.position.y - side * 0.5f, touchZone.yMax() - side));
    knob_.place(r);
    MobilePadRect = r;
}

}  // namespace game
