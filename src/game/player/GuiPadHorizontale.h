#pragma once

#include "game/player/GuiKnob.h"
#include "game/player/GuiTouchWidget.h"

namespace game {

/// One-axis pad along x (button steering): value −1 at the left edge to +1 at the right, with a
/// square knob. After a release the value glides back to 0 at `kGlideSpeed` per second.
class GuiPadHorizontale : public GuiTouchWidget {
public:
    static constexpr float kGlideSpeed = 5.f;

    hv::Vector2 position;
    hv::Vector2 targetPosition;
    hv::Rect MobilePadRect;

    void StartMe() override;
    /// Frees the pad; `position` stays and glides back in the following frames.
    void ResetPad();
    void update() override;

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }

private:
    void centreKnob();
    GuiKnob knob_;
};

}  // namespace game
