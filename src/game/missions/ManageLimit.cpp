/*
 * Switches a scene object on or off when the car crosses the edge of a square around the origin.
 */
#include "game/missions/ManageLimit.h"

#include <cmath>

#include "game/core/Config.h"

namespace game {

void ManageLimit::start() {
    player = hv::GameObject::find("Player");
    // Starting from true makes a first check with the car inside count as a change, which hides
    // the object.
    isActive = true;
}

void ManageLimit::update() {
    if (!Config::refreshObjectQuality) return;
    const hv::GameObject* car = player.get();
    if (!car) return;
    const hv::Vector3 p = car->transform().position();
    const bool outside = std::fabs(p.x) > kLimit || std::fabs(p.z) > kLimit;
    if (outside == isActive) return;
    isActive = outside;
    if (hv::GameObject* sign = thisGameobject.get()) sign->setActive(outside);
}

}  // namespace game
