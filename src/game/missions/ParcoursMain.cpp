#include "game/missions/ParcoursMain.h"

namespace game {

void ParcoursMain::awake() {
    findHud();
    if (hv::GameObject* part = ActiveThisone.get()) part->setActive(true);
}

}  // namespace game
