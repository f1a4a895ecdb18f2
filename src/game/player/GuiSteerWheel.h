#pragma once

#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "game/player/GuiTouchWidget.h"

namespace game {

/// The steering wheel: dragging around its centre turns it, up to ±maximumAngle degrees; its
/// value is wheelAngle ÷ maximumAngle. Drawn rotated in the GUI pass (its screen texture is
/// switched off at start); once free, the drawn wheel turns back at wheelFreeSpeed.
class GuiSteerWheel : public GuiTouchWidget {
public:
    float maximumAngle = 250;    ///< degrees; the scene may set it
    float wheelFreeSpeed = 800;  ///< degrees per second back to 0 once free
    hv::TextureRef wheelTexture;
    /// Degrees, clockwise positive.
    float wheelAngle = 0;
    /// Where the wheel is drawn, GUI coordinates (top-left origin).
    hv::Rect wheelPosition;
    /// Unsigned angle of the finger from straight up at the last owned touch, degrees.
    float wheelTempAngle = 0;
    /// Centre of rotation, GUI coordinates.
    hv::Vector2 wheelCenter;
    bool Normalize = false;  ///< not used by the wheel
    hv::Color colorAlpha{1, 1, 1, 0.8627451f};
    /// wheelAngle ÷ maximumAngle, in [−1, 1].
    float position = 0;

    void StartMe() override;
    /// Frees the wheel; wheelAngle stays and turns back in the following frames.
    void ResetPad();
    void update() override;
    void onGUI() override;

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }

private:
    float headingFromUp(hv::Vector2 p) const;
    float lastHeading_ = 0;  // signed twin of wheelTempAngle
};

}  // namespace game
