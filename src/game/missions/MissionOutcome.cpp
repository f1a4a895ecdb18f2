/*
 * Rates a value against two thresholds and passes a loss to the HUD and the manager. No decided
 * flag is kept here, so each loseMission() call with a manager reaches LostMission(); a caller
 * that must lose once needs its own guard.
 */
#include "game/missions/MissionOutcome.h"

#include "engine/core/GameObject.h"
#include "game/missions/ManageMission.h"
#include "game/ui/Write.h"

namespace game {

// A value equal to a threshold earns the better rating: with star3 30 and star2 45, 30 gives 3, 45
// gives 2 and 46 gives 1.
int starsAtMost(float value, float star3, float star2) {
    return value <= star3 ? 3 : value <= star2 ? 2 : 1;
}

int starsAtLeast(float value, float star3, float star2) {
    return value >= star3 ? 3 : value >= star2 ? 2 : 1;
}

void loseMission(Write* hud, ManageMission* manager, const std::string& why) {
    if (hud) {
        hud->hasFailedExplication = true;
        hud->failedExplication = why;
    }
    if (manager) manager->LostMission();
}

Write* findHud() {
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    return cam ? cam->getComponent<Write>() : nullptr;
}

ManageMission* findManager() {
    hv::GameObject* missions = hv::GameObject::find("Missions");
    return missions ? missions->getComponent<ManageMission>() : nullptr;
}

}  // namespace game
