#pragma once

#include "game/player/GuiTouchWidget.h"

namespace game {

/// A free pad. With `Normalize` its value is the clamped offset from the centre per axis;
/// without it (the camera drag area) the raw touch position in pixels.
class GuiPad : public GuiTouchWidget {
public:
    bool Normalize = false;  ///< set in the scene
    hv::Vector2 position;

    void StartMe() override;
    void ResetPad();

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }
};

}  // namespace game
