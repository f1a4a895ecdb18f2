#include "game/player/WaterTop.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/CarPhysics.h"

namespace game {

namespace {
CarPhysics* findPlayerCar() {
    hv::GameObject* player = hv::GameObject::find("Player");
    return player ? player->getComponent<CarPhysics>() : nullptr;
}
}  // namespace

void WaterTop::start() {
    myCar = findPlayerCar();
}

void WaterTop::onTriggerEnter(hv::Collider& other) {
    if (!RunState::isDriving() && !RunState::isWaitingForThrottle()) return;
    const hv::GameObject& g = other.gameObject();
    if (g.layer() != 8 || !g.compareTag("TopWater")) return;
    // A car spawned after the water started (a new scene visit, a garage swap) is found now.
    if (!myCar) myCar = findPlayerCar();
    if (CarPhysics* car = myCar.get()) car->FailedWater();
}

}  // namespace game
