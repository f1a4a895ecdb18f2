#include "game/player/GuiSteerWheel.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"

namespace game {

void GuiSteerWheel::StartMe() {
    isActive = true;
    hv::GuiTexture* t = texture();
    setZone(t ? t->pixelInset : hv::Rect{});
    const float screenH = static_cast<float>(hv::Screen::height());
    wheelCenter = {touchZone.x + touchZoneWDiv2, screenH - touchZone.y - touchZoneHDiv2};
    wheelPosition = {touchZone.x, screenH - touchZone.y - touchZone.height, touchZone.width,
                     touchZone.height};
    wheelAngle = 0;
    if (t) {
        wheelTexture = t->texture;
        // The picture is drawn rotated in the GUI pass instead.
        t->setEnabled(false);
    }
}

void GuiSteerWheel::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
    position = 0;
}

float GuiSteerWheel::headingFromUp(hv::Vector2 p) const {
    hv::Vector2 d = p - guiCenter;
    if (d.sqrMagnitude() < 1e-10f) return 0;
    // Clockwise from straight up, in (−180, 180]: its magnitude is the unsigned angle.
    return std::atan2(d.x, d.y) * hv::mathf::RAD2DEG;
}

void GuiSteerWheel::onTouch(const hv::Touch& touch) {
    if (status == Config::touchDown) {
        lastHeading_ = headingFromUp(touch.position);
        wheelTempAngle = std::abs(lastHeading_);
    } else if (status == Config::touchMove) {
        float heading = headingFromUp(touch.position);
        // Near the centre the direction of the finger means little: the wheel holds still.
        // The turn is the signed change of heading. On either side of the vertical it equals
        // the change of the unsigned angle, signed by the side; measured this way a finger
        // that crosses the vertical above or below the centre keeps turning the same way
        // instead of jerking back by the angle it had on the other side.
        if (hv::Vector2::distance(touch.position, guiCenter) > 0.1f * touchZone.width)
            wheelAngle += hv::mathf::deltaAngle(lastHeading_, heading);
        wheelAngle = hv::mathf::clamp(wheelAngle, -maximumAngle, maximumAngle);
        lastHeading_ = heading;
        wheelTempAngle = std::abs(heading);
    }
    position = maximumAngle != 0 ? wheelAngle / maximumAngle : 0;
}

void GuiSteerWheel::update() {
    if (status != Config::touchNone || hv::mathf::approximately(wheelAngle, 0)) return;
    float step = wheelFreeSpeed * hv::Time::deltaTime();
    wheelAngle =
        step > std::abs(wheelAngle) ? 0.f : wheelAngle - hv::mathf::sign(wheelAngle) * step;
}

void GuiSteerWheel::onGUI() {
    hv::Matrix4 saved = hv::Gui::matrix();
    hv::Gui::rotateAroundPivot(wheelAngle, wheelCenter);
    hv::Gui::setColor(colorAlpha);
    hv::Gui::drawTexture(wheelPosition, wheelTexture);
    hv::Gui::setMatrix(saved);
}

}  // namespace game
