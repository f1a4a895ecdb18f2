/*
 * Turns its object by speed times frame time.
 */
#include "game/menu/RotationModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotationModel::update() {
    // A zero vector gives no axis to turn about.
    if (direction.sqrMagnitude() <= 0) return;
    transform().rotate(direction, speed * hv::Time::deltaTime());
}

}  // namespace game
