/*
 * Looks up the mission's partners and switches on the optional course part.
 */
#include "game/missions/ParcoursMain.h"

namespace game {

void ParcoursMain::awake() {
    findMissionPartners();
    if (hv::GameObject* part = ActiveThisone.get()) part->setActive(true);
}

}  // namespace game
