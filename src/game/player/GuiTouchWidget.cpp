/*
 * Narrows the frame's touches down to those of one finger and hands each to onTouch after setting
 * status. A touch that begins inside the zone claims the widget; from then on the finger id
 * decides, even when the finger has left the zone. A release leaves status at touchUp until the
 * owner resets the widget.
 */
#include "game/player/GuiTouchWidget.h"

#include "engine/math/Mathf.h"
#include "game/core/Config.h"

namespace game {

void GuiTouchWidget::UpdateMe(const hv::Touch& touch) {
    if (!isActive) return;
    if (touch.phase == hv::TouchPhase::Began && touchZone.contains(touch.position)) {
        // A finger that begins inside takes the widget over, even from another finger.
        status = Config::touchDown;
        lastFingerId = touch.fingerId;
        onTouch(touch);
        return;
    }
    // A finger that merely slides into the zone from outside stops here, since it never became the
    // owner.
    if (touch.fingerId != lastFingerId) return;
    switch (touch.phase) {
        case hv::TouchPhase::Moved:
        case hv::TouchPhase::Stationary:
            status = Config::touchMove;
            break;
        case hv::TouchPhase::Ended:
        case hv::TouchPhase::Canceled:
            status = Config::touchUp;
            break;
        case hv::TouchPhase::Began:
            // The owning finger id begins again outside the zone: the old touch is over.
            status = Config::touchUp;
            break;
    }
    onTouch(touch);
}

void GuiTouchWidget::setActive(bool b) {
    isActive = b;
    if (!b) resetWidget();
}

hv::GuiTexture* GuiTouchWidget::texture() {
    if (!myGui) myGui = gameObject().getComponent<hv::GuiTexture>();
    return myGui.get();
}

void GuiTouchWidget::setZone(const hv::Rect& zone) {
    touchZone = zone;
    touchZoneWDiv2 = zone.width * 0.5f;
    touchZoneHDiv2 = zone.height * 0.5f;
    guiCenter = {zone.x + touchZoneWDiv2, zone.y + touchZoneHDiv2};
}

hv::Vector2 GuiTouchWidget::clampedValue(hv::Vector2 p) const {
    auto axis = [](float v, float centre, float half) {
        // A zone without size yields 0 instead of a division by zero. With centre 100 and half 50,
        // 125 gives 0.5 and 170 is clamped to 1.
        return half > 0 ? hv::mathf::clamp((v - centre) / half, -1.f, 1.f) : 0.f;
    };
    return {axis(p.x, guiCenter.x, touchZoneWDiv2), axis(p.y, guiCenter.y, touchZoneHDiv2)};
}

}  // namespace game
