/*
 * Polls keyboard and mouse once a frame and passes them on as PlayerMove commands. The axes go
 * first, then the map key, then the mouse, where clicks that open or close the map take precedence
 * over a view drag. The key and the mouse share goingMap, so either can close a map the other
 * opened.
 */
#include "game/player/InputClavier.h"

#include "engine/core/Api.h"
#include "game/core/RunState.h"
#include "game/player/PlayerMove.h"

namespace game {

void InputClavier::StartMe() {
    hv::GameObject* centre = hv::GameObject::find("CenterPad");
    padCenterPad = centre ? centre->getComponent<GuiPad>() : nullptr;
    hv::GameObject* map = hv::GameObject::find("MapButton");
    buttonMap = map ? map->getComponent<GuiButtonRect>() : nullptr;
}

void InputClavier::UpdateMe(PlayerMove* playerMove) {
    if (!playerMove) return;
    const hv::Input& in = hv::input();
    playerMove->Forward(in.getAxis("Vertical"));
    playerMove->Turn(in.getAxis("Horizontal"));

    // The map key opens the whole map and closes it again, as clicks on the map button do.
    if (in.getActionDown(hv::Action::Map)) {
        // Outside play this is false, so the key then asks for hiding and leaves goingMap false.
        const bool open = !goingMap && RunState::isInPlay();
        playerMove->ShowMap(open);
        goingMap = open;
    }

    const hv::Vector2 mouse = in.mousePosition();
    const bool pressed = in.getMouseButtonDown(0);
    const GuiButtonRect* map = buttonMap.get();
    const GuiPad* drag = padCenterPad.get();
    if (pressed && goingMap) {
        // The click that closes the map does nothing else.
        playerMove->ShowMap(false);
        goingMap = false;
    } else if (pressed && map && map->touchZone.contains(mouse)) {
        playerMove->ShowMap(true);
        goingMap = true;
    } else {
        if (pressed && drag && drag->touchZone.contains(mouse)) {
            previousX = demiTourOldX = mouse.x;
            previousY = demiTourOldY = mouse.y;
            leftClick = true;
            playerMove->ResetView(false);
        } else if (in.getMouseButtonUp(0)) {
            // Runs for each release that gets here, whether or not a drag was in progress.
            leftClick = false;
            playerMove->ResetView(true);
        }
        if (leftClick) {
            // A previous y of exactly 0 skips one rotation, but the position is still stored. At a
            // scale of 0.2, moving 10 pixels right and 5 up sends RotateView(-1, 2).
            if (previousY != 0)
                playerMove->RotateView(-(mouse.y - previousY) * TOUCH_SCALE_FACTOR,
                                       (mouse.x - previousX) * TOUCH_SCALE_FACTOR);
            previousX = mouse.x;
            previousY = mouse.y;
        }
    }

    if (in.getButtonDown("Brake")) playerMove->Breaks();
}

}  // namespace game
