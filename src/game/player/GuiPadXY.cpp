/*
 * Drives the knob and the value from the same touch in two different ways. The knob is held within
 * a circle around the zone's centre, while the value is clamped per axis, so a corner touch can
 * aim for full deflection on both axes. The value moves towards its target only when onTouch runs.
 */
#include "game/player/GuiPadXY.h"

#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace game {

void GuiPadXY::StartMe() {
    hv::GuiTexture* t = texture();
    setZone(t ? t->pixelInset : hv::Rect{});
    knob_.find(gameObject());
    float side = touchZone.width / 3.f;
    MobilePadRect = {0, 0, side, side};
    placeKnobAt(guiCenter);
    isActive = true;
}

void GuiPadXY::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = {};
    targetPosition = {};
    placeKnobAt(guiCenter);
}

void GuiPadXY::placeKnobAt(hv::Vector2 centre) {
    MobilePadRect.x = centre.x - MobilePadRect.width * 0.5f;
    MobilePadRect.y = centre.y - MobilePadRect.height * 0.5f;
    knob_.place(MobilePadRect);
}

void GuiPadXY::onTouch(const hv::Touch& touch) {
    if (status == Config::touchUp) {
        placeKnobAt(guiCenter);
    } else {
        hv::Vector2 offset = touch.position - guiCenter;
        float radius = touchZoneHDiv2;
        float len = offset.magnitude();
        // With a radius of 50, an offset of (60, 80) has length 100 and becomes (30, 40).
        if (len > radius && len > 0) offset = offset * (radius / len);
        placeKnobAt(guiCenter + offset);
    }
    targetPosition = clampedValue(touch.position);
    float rate = 4.f * hv::Time::deltaTime();
    position = {Utils::SmoothFollow(position.x, targetPosition.x, rate),
                Utils::SmoothFollow(position.y, targetPosition.y, rate)};
}

}  // namespace game
