#pragma once

#include "engine/gui/TextureRef.h"
#include "game/player/GuiKnob.h"
#include "game/player/GuiTouchWidget.h"

namespace game {

/// A throttle lever: the value follows the finger's height over the upper 80 % of the picture
/// (0 at its foot, 1 at the top) at a limited rate and stays where the finger left it. The
/// touch zone reaches 20 % of the picture's height below it. No screen of the game places it.
class GuiPadThrotle : public GuiTouchWidget {
public:
    hv::TextureRef PadGround;  ///< set in the scene
    hv::TextureRef PadFly;     ///< set in the scene

    /// The lever value.
    float position = 0;
    float targetPosition = 0;
    /// The picture's rectangle extended downward by 20 % of its height.
    hv::Rect VirtualTouchRect;
    float SizeYTop = 0;
    float SizeYBot = 0;
    /// Screen y of the lever's foot (value 0).
    float PositionY0 = 0;
    hv::Rect MobilePadRect;

    void StartMe() override;
    /// Frees the lever; the value stays.
    void ResetPad();
    /// Sets the value and the knob at once.
    void ThrottleCmdSet(float y);
    /// Shows PadGround when `ground`, else PadFly.
    void ThrottleCmdSwitch(bool ground);

protected:
    void onTouch(const hv::Touch& touch) override;
    void resetWidget() override { ResetPad(); }

private:
    void placeKnob(float value);
    GuiKnob knob_;
};

}  // namespace game
