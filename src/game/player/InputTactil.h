#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/GuiButton.h"
#include "game/player/GuiButtonRect.h"
#include "game/player/GuiPad.h"
#include "game/player/GuiPadHorizontale.h"
#include "game/player/GuiPadVertical.h"
#include "game/player/GuiSteerWheel.h"
#include "game/player/InputGyro.h"

namespace game {

class PlayerMove;

/// Touch input on the player's car: routes every touch of the frame to the on-screen widgets,
/// then turns their states into PlayerMove commands. The widgets own the geometry; which
/// steering widget takes touches follows Config::PadMode (1 pad, 2 wheel, otherwise tilt).
class InputTactil : public hv::Component {
public:
    hv::Ref<GuiPadVertical> padLeftPad;
    hv::Ref<GuiPadHorizontale> padRightPad;
    hv::Ref<GuiSteerWheel> padSteerPad;
    hv::Ref<GuiButtonRect> buttonMap;
    hv::Ref<GuiPad> padCenterPad;
    hv::Ref<GuiButton> buttonBreak;
    float demiTourOldY = 0;
    float demiTourOldX = 0;
    float previousX = 0;  ///< last drag position, pixels
    float previousY = 0;
    float TOUCH_SCALE_FACTOR = 0.2f;  ///< degrees of view rotation per pixel of drag
    hv::Ref<GuiButton> buttonAction;  ///< reserved, never assigned
    hv::Ref<InputGyro> inGyro;
    bool MapActive = false;  ///< the whole map is shown

    /// Finds the widgets by their objects' names and the tilt reader on the own object. Runs
    /// before the game loop hides the steering widgets of the other modes.
    void StartMe();
    /// Once per frame from the game loop.
    void UpdateMe(PlayerMove* playerMove);
};

}  // namespace game
