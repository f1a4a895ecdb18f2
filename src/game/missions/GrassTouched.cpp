/*
 * Reports a touch to the course when a collider on the player layer enters this trigger during
 * driving; awake looks up the CheckMain on "Mission" once, and without one nothing is counted.
 */
#include "game/missions/GrassTouched.h"

#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/CheckMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void GrassTouched::awake() {
    hv::GameObject* mission = hv::GameObject::find("Mission");
    myCheckmain = mission ? mission->getComponent<CheckMain>() : nullptr;
}

void GrassTouched::onTriggerEnter(hv::Collider& other) {
    if (!RunState::isDriving() || other.gameObject().layer() != kPlayerLayer) return;
    if (CheckMain* course = myCheckmain.get()) course->TouchCone();
}

}  // namespace game
