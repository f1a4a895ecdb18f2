/*
 * Ties a star to the ParkingMain on its direct parent, looked up once in awake(); with no parent,
 * controller() returns null.
 */
#include "game/missions/ParkingStar.h"

#include "engine/core/GameObject.h"
#include "game/missions/ParkingMain.h"

namespace game {

void ParkingStar::awake() {
    hv::Transform* parent = transform().parent();
    myMission = parent ? parent->gameObject().getComponent<ParkingMain>() : nullptr;
}

StarCourse* ParkingStar::controller() const {
    return myMission.get();
}

}  // namespace game
