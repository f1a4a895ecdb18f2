/*
 * Ties a star to the ParcoursMain on its direct parent, looked up once in awake(); with no parent,
 * controller() returns null.
 */
#include "game/missions/ParcoursStar.h"

#include "engine/core/GameObject.h"
#include "game/missions/ParcoursMain.h"

namespace game {

void ParcoursStar::awake() {
    hv::Transform* parent = transform().parent();
    myWaterLand = parent ? parent->gameObject().getComponent<ParcoursMain>() : nullptr;
}

StarCourse* ParcoursStar::controller() const {
    return myWaterLand.get();
}

}  // namespace game
