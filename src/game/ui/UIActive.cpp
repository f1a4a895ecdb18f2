/*
 * Copies the trip figures from Config, the car's position and the tool board's fuel level into the
 * preference store each time the component is enabled.
 */
#include "game/ui/UIActive.h"

#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/PrefKeys.h"
#include "game/core/Utils.h"
#include "game/ui/ToolBoard.h"

namespace game {

void UIActive::onEnable() {
    SaveTrip();
}

void UIActive::SaveTrip() {
    const ToolBoard* tool = myTool.get();
    if (!tool || !tool->loaded()) return;
    // Looked up by name while the reference is empty, so a car that appears after an earlier save
    // is still picked up.
    if (!myPlayer) myPlayer = hv::GameObject::find("Player");
    const hv::GameObject* car = myPlayer.get();
    hv::PlayerPrefs& prefs = hv::prefs();
    if (Config::DEBUG) {
        std::string line = "UIActive : distancekm " + HudFormat::shortFloat(Config::DistanceKM) +
                           " maxspeed " + HudFormat::shortFloat(Config::MaxSpeed) + " fuel " +
                           HudFormat::shortFloat(tool->FillFuelCL);
        if (car) {
            const hv::Vector3 p = car->transform().position();
            line += " lastpos " + HudFormat::shortFloat(p.x) + " " + HudFormat::shortFloat(p.y) +
                    " " + HudFormat::shortFloat(p.z);
        }
        Utils::Log(line);
    }
    writePref(prefs, PrefKeys::distancekm, Config::DistanceKM);
    writePref(prefs, PrefKeys::maxspeed, Config::MaxSpeed);
    if (car) writeLastPos(prefs, car->transform().position());
    prefs.save();
    // The fuel is written after the first save, so it takes the second one to cover it.
    writePref(prefs, PrefKeys::fuel, tool->FillFuelCL);
    prefs.save();
}

}  // namespace game
