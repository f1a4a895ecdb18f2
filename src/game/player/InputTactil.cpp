/*
 * Handles a frame in two passes: the touches are first offered to the widgets, then each widget's
 * status is turned into PlayerMove commands. Released widgets are reset in the second pass, so
 * that a release is acted on once. The steering source depends on Config::PadMode, read once per
 * call. MapActive carries over between frames, so that a later touch can close the map an earlier
 * one opened.
 */
#include "game/player/InputTactil.h"

#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/player/PlayerMove.h"

namespace game {

namespace {
template <class T>
hv::Ref<T> widgetOn(const char* name) {
    // A missing object gives an empty reference, and UpdateMe then skips that widget.
    hv::GameObject* obj = hv::GameObject::find(name);
    return obj ? obj->getComponent<T>() : nullptr;
}
}  // namespace

void InputTactil::StartMe() {
    padCenterPad = widgetOn<GuiPad>("CenterPad");
    buttonBreak = widgetOn<GuiButton>("BreakButton");
    padLeftPad = widgetOn<GuiPadVertical>("LeftPad");
    padRightPad = widgetOn<GuiPadHorizontale>("RightPad");
    padSteerPad = widgetOn<GuiSteerWheel>("SteerPad");
    buttonMap = widgetOn<GuiButtonRect>("MapButton");
    inGyro = gameObject().getComponent<InputGyro>();
}

void InputTactil::UpdateMe(PlayerMove* playerMove) {
    GuiPadVertical* throttle = padLeftPad.get();
    GuiPadHorizontale* steerPad = padRightPad.get();
    GuiSteerWheel* wheel = padSteerPad.get();
    GuiButtonRect* map = buttonMap.get();
    GuiPad* drag = padCenterPad.get();
    GuiButton* beacon = buttonBreak.get();
    const int mode = Config::PadMode;

    // Every widget sees every touch before any command is sent.
    for (const hv::Touch& touch : hv::input().touches()) {
        if (MapActive && touch.phase == hv::TouchPhase::Began) {
            // Any new touch closes the whole map; it does not reach the map button again.
            if (playerMove) playerMove->ShowMap(false);
            MapActive = false;
        } else if (map) {
            // While the map is shown, touches already in progress still come here, so the button
            // sees the release of the press that opened it.
            map->UpdateMe(touch);
        }
        if (throttle) throttle->UpdateMe(touch);
        if (mode == 1 && steerPad) steerPad->UpdateMe(touch);
        if (mode == 2 && wheel) wheel->UpdateMe(touch);
        if (beacon) beacon->UpdateMe(touch);
        if (drag) drag->UpdateMe(touch);
    }

    // Widgets and tilt are kept up to date even without a car; only the commands below need one.
    InputGyro* gyro = inGyro.get();
    if (mode == 0 && gyro) gyro->UpdateMe();
    if (!playerMove) return;

    if (throttle && throttle->status != Config::touchNone) {
        // The reset zeroes the value before it is sent, so a release gives one Forward(0), after
        // which the untouched pad sends nothing.
        if (throttle->status == Config::touchUp) throttle->ResetPad();
        playerMove->Forward(throttle->position.y);
    }

    if (mode == 1) {
        if (steerPad) {
            if (steerPad->status == Config::touchUp) steerPad->ResetPad();
            // Also untouched: the pad's value glides back and the wheels follow it.
            playerMove->Turn(steerPad->position.x);
        }
    } else if (mode == 2) {
        if (wheel && wheel->status != Config::touchNone) {
            // ResetPad sets position to 0 but keeps wheelAngle, so the steering command is centred
            // at once while the drawn wheel is still turning back.
            if (wheel->status == Config::touchUp) wheel->ResetPad();
            playerMove->Turn(wheel->position);
        }
    } else if (gyro) {
        playerMove->Turn(gyro->pitch);
    }

    if (beacon) {
        // One press toggles once: the finger's next event moves status on to touchMove, which has
        // no effect here.
        if (beacon->status == Config::touchDown)
            playerMove->Breaks();
        else if (beacon->status == Config::touchUp)
            beacon->ResetButton();
    }

    if (map) {
        if (map->status == Config::touchDown) {
            playerMove->ShowMap(true);
            MapActive = true;
        } else if (map->status == Config::touchUp) {
            map->ResetButton();
        }
    }

    if (drag) {
        if (drag->status == Config::touchDown) {
            // Only the start point is stored in this frame, so the first move turns the view by
            // the distance from here and not from the previous drag.
            previousX = demiTourOldX = drag->position.x;
            previousY = demiTourOldY = drag->position.y;
            playerMove->ResetView(false);
        } else if (drag->status == Config::touchUp) {
            playerMove->ResetView(true);
            drag->ResetPad();
        } else if (drag->status == Config::touchMove) {
            const float x = drag->position.x, y = drag->position.y;
            // A previousY of exactly 0 suppresses this one rotation; the new position is stored
            // all the same.
            if (previousY != 0)
                playerMove->RotateView(-(y - previousY) * TOUCH_SCALE_FACTOR,
                                       (x - previousX) * TOUCH_SCALE_FACTOR);
            previousX = x;
            previousY = y;
        }
    }
}

}  // namespace game
