#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ToolBoard;

/// Saves the free drive's state whenever its scene object is activated: the trip, the top
/// speed, the car's position and the fuel level go to the preference store. The world puts it
/// on the dialog canvas, which every dialog activates (pause, also the one a lost focus opens;
/// mission loading; refuel; win; loss; crash), so leaving for the menu or the garage always
/// follows a save; the dashboard asks it again when the application loses the focus or quits.
class UIActive : public hv::Component {
public:
    hv::Ref<hv::GameObject> myPlayer;
    hv::Ref<ToolBoard> myTool;  ///< set in the scene

    /// Writes "distancekm", "maxspeed", "lastposX/Y/Z" and "fuel" and saves the store. Does
    /// nothing until the dashboard has loaded the stored values (so the scene's own build never
    /// overwrites them); without a car the position is left as stored.
    void SaveTrip();

    void onEnable() override;
};

}  // namespace game
