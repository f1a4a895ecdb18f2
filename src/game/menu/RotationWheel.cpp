/*
 * Rolls its object 1.2 degrees in a frame of 0.02 seconds.
 */
#include "game/menu/RotationWheel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotationWheel::update() {
    transform().rotate({kDegreesPerSecond * hv::Time::deltaTime(), 0, 0});
}

}  // namespace game
