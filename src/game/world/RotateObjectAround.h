#pragma once

#include "engine/core/Component.h"

namespace game {

/// A viewer's turntable: while the pointer (mouse button 0 or a finger) is held, the object
/// turns about its vertical axis with the horizontal pointer movement ("Mouse X" ×
/// SensitivityX, dragging right turns it left); otherwise it spins slowly by itself at 15
/// degrees per second, also in the frame of the release.
class RotateObjectAround : public hv::Component {
public:
    static constexpr float kIdleDegreesPerSecond = 15;

    float SensitivityX = 2;

    /// Sets SensitivityX (a scene slider).
    void RotateSlider(float RotateSpeed) { SensitivityX = RotateSpeed; }
    bool held() const { return held_; }

    void update() override;

private:
    bool held_ = false;
};

}  // namespace game
