#include "game/missions/RadarStar.h"

#include "engine/physics/Collider.h"
#include "game/missions/RadarMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void RadarStar::awake() {
    const hv::Transform* parent = transform().parent();
    myMission = parent ? parent->gameObject().getComponent<RadarMain>() : nullptr;
}

void RadarStar::onTriggerEnter(hv::Collider& other) {
    // Both of the car's colliders may enter in one step: the star goes to the first.
    if (!gameObject().activeSelf() || other.gameObject().layer() != kPlayerLayer) return;
    gameObject().setActive(false);
    if (RadarMain* mission = myMission.get()) mission->getStar();
}

}  // namespace game
