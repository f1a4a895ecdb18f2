#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/GuiButton.h"
#include "game/player/GuiButtonRect.h"
#include "game/player/GuiPad.h"

namespace game {

class PlayerMove;

/// Keyboard and mouse input on the player's car (every platform without touch): the axes
/// "Vertical" and "Horizontal" throttle and steer every frame, the button "Brake" toggles the
/// beacons, a left click on the map button opens the whole map and the next click anywhere
/// closes it, and a left drag that starts in the drag area turns the view.
class InputClavier : public hv::Component {
public:
    float previousX = 0;  ///< last mouse position of a drag, pixels
    float previousY = 0;
    float demiTourOldY = 0;
    float demiTourOldX = 0;
    bool leftClick = false;           ///< a drag with the left button is in progress
    float TOUCH_SCALE_FACTOR = 0.2f;  ///< degrees of view rotation per pixel of drag
    hv::Ref<GuiPad> padCenterPad;
    hv::Ref<GuiButton> buttonCamera;  ///< reserved, never assigned
    hv::Ref<GuiButtonRect> buttonMap;
    bool goingMap = false;  ///< the map was opened with the mouse and is shown

    /// Finds the drag area on "CenterPad" and the map button on "MapButton".
    void StartMe();
    /// Once per frame from the game loop.
    void UpdateMe(PlayerMove* playerMove);
};

}  // namespace game
