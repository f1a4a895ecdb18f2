#pragma once

#include "game/player/GuiTouchWidget.h"

namespace game {

/// An on-screen button drawn by its screen texture. Takes touches from creation; its zone is
/// the texture's rectangle moved by the object's anchor (local x, y as fractions of the screen).
class GuiButton : public GuiTouchWidget {
public:
    /// At touch-down the touch lay in the left half of the zone.
    bool left = false;
    /// At touch-down the touch lay in the lower half of the zone.
    bool up = false;

    GuiButton() { isActive = true; }

    void StartMe() override;
    void ResetButton();

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetButton(); }
};

}  // namespace game
