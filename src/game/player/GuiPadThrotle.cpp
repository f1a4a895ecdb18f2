/*
 * Turns the height of a touch into a throttle value that follows the finger gradually. ResetPad
 * leaves that value alone, so the throttle holds after a release.
 */
#include "game/player/GuiPadThrotle.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace game {

void GuiPadThrotle::StartMe() {
    hv::GuiTexture* t = texture();
    hv::Rect r = t ? t->pixelInset : hv::Rect{};
    // For a picture at y 20 and 100 high, zero throttle lies at 40 and full at 120. The touch zone
    // runs from 0 to 120, so it reaches 20 below the picture.
    SizeYTop = 0.8f * r.height;
    SizeYBot = r.height - SizeYTop;
    PositionY0 = r.y + SizeYBot;
    VirtualTouchRect = {r.x, r.y - 0.2f * r.height, r.width, 1.2f * r.height};
    setZone(VirtualTouchRect);
    knob_.find(gameObject());
    MobilePadRect = {r.x, 0, r.width, 0.086f * r.height};
    placeKnob(position);
    isActive = true;
}

void GuiPadThrotle::ResetPad() {
    lastFingerId = -1;
    status = Config::touchNone;
}

void GuiPadThrotle::ThrottleCmdSet(float y) {
    position = y;
    targetPosition = y;
    placeKnob(y);
}

void GuiPadThrotle::ThrottleCmdSwitch(bool ground) {
    if (hv::GuiTexture* t = texture()) t->texture = ground ? PadGround : PadFly;
}

void GuiPadThrotle::placeKnob(float value) {
    float centre = value >= 0 ? PositionY0 + SizeYTop * value : PositionY0 - 0.5f * SizeYBot;
    MobilePadRect.y = centre - MobilePadRect.height * 0.5f;
    knob_.place(MobilePadRect);
}

void GuiPadThrotle::onTouch(const hv::Touch& touch) {
    // The knob shows the value as it stood before this touch.
    placeKnob(position);
    // A touch below the zero line keeps the previous target. With the numbers in StartMe, a touch
    // at 80 gives (80 - 40) / 80 = 0.5.
    if (touch.position.y >= PositionY0 && SizeYTop > 0)
        targetPosition = hv::mathf::clamp((touch.position.y - PositionY0) / SizeYTop, 0.f, 1.f);
    position = Utils::SmoothFollow(position, targetPosition, 3.f * hv::Time::deltaTime());
}

}  // namespace game
