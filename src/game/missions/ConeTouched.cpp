/*
 * Reports the player's knocks on a cone to the CheckMain found on "Mission" in awake; without that
 * controller a knock has no effect.
 */
#include "game/missions/ConeTouched.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/CheckMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void ConeTouched::awake() {
    hv::GameObject* mission = hv::GameObject::find("Mission");
    myCheckmain = mission ? mission->getComponent<CheckMain>() : nullptr;
}

void ConeTouched::onCollisionEnter(const hv::Collision& c) {
    // The null test has to come before the layer is read.
    if (!RunState::isDriving() || !c.gameObject || c.gameObject->layer() != kPlayerLayer) return;
    if (CheckMain* course = myCheckmain.get()) course->TouchCone();
}

}  // namespace game
