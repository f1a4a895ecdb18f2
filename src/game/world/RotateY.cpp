/*
 * Turns an object at a constant rate, scaled by the frame time.
 */
#include "game/world/RotateY.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateY::start() {
    spin = {0, 500, 0};
}

void RotateY::update() {
    transform().rotate(spin * hv::Time::deltaTime());
}

}  // namespace game
