#pragma once

#include "game/player/GuiKnob.h"
#include "game/player/GuiTouchWidget.h"

namespace game {

/// A two-axis stick: the knob follows the finger within a circle of half the zone's height;
/// the value follows the clamped offset per axis at a limited rate. No screen of the game
/// places it.
class GuiPadXY : public GuiTouchWidget {
public:
    hv::Vector2 position;
    hv::Vector2 targetPosition;
    hv::Rect MobilePadRect;

    void StartMe() override;
    void ResetPad();

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }

private:
    void placeKnobAt(hv::Vector2 centre);
    GuiKnob knob_;
};

}  // namespace game
