/*
 * Scales the turn by frame time, so speed is independent of frame rate.
 */
#include "game/world/Muehlenrad.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Muehlenrad::update() {
    transform().rotate({0, 0, kDegreesPerSecond * hv::Time::deltaTime()});
}

}  // namespace game
