#pragma once

#include "game/player/GuiTouchWidget.h"

namespace game {

/// A button without a picture: its zone is `myRect`, which the owner assigns before StartMe.
class GuiButtonRect : public GuiTouchWidget {
public:
    /// Screen pixels, origin bottom-left.
    hv::Rect myRect;
    bool left = false;
    bool up = false;

    GuiButtonRect() { isActive = true; }

    void StartMe() override { setZone(myRect); }
    void ResetButton();

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetButton(); }
};

}  // namespace game
