/*
 * Fails the mission when a collider on the player layer enters this trigger during driving; awake
 * looks up the DodgeMain on "Mission" once, and without one onTriggerEnter does nothing.
 */
#include "game/missions/FallBridge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/RunState.h"
#include "game/missions/DodgeMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void FallBridge::awake() {
    hv::GameObject* mission = hv::GameObject::find("Mission");
    myCheckmain = mission ? mission->getComponent<DodgeMain>() : nullptr;
}

void FallBridge::onTriggerEnter(hv::Collider& other) {
    if (!RunState::isDriving() || other.gameObject().layer() != kPlayerLayer) return;
    if (DodgeMain* dodge = myCheckmain.get()) dodge->MissionFailed();
}

}  // namespace game
