#include "game/missions/RadarCollide.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/RadarMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void RadarCollide::fixedUpdate() {
    counted_ = false;
}

void RadarCollide::onCollisionStay(const hv::Collision& c) {
    // The player's car touches with more than one collider: its contact is one step's worth.
    if (counted_ || !c.gameObject || c.gameObject->layer() != kPlayerLayer) return;
    if (!RunState::isInPlay()) return;
    counted_ = true;
    if (RadarMain* mission = myMission.get()) mission->currentlyCollide();
}

}  // namespace game
