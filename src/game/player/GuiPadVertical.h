#pragma once

#include "game/player/GuiKnob.h"
#include "game/player/GuiTouchWidget.h"

namespace game {

/// One-axis pad along y (the throttle): value −1 at the bottom edge to +1 at the top, with a
/// square knob that follows the finger and jumps back to the centre on release.
class GuiPadVertical : public GuiTouchWidget {
public:
    hv::Vector2 position;
    hv::Vector2 targetPosition;
    /// The knob's rectangle, screen pixels.
    hv::Rect MobilePadRect;

    void StartMe() override;
    void ResetPad();

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }

private:
    void centreKnob();
    GuiKnob knob_;
};

}  // namespace game
