#include "game/world/SinRotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Config.h"

namespace game {

void SinRotate::start() {
    Init = transform().eulerAngles().y;
}

void SinRotate::update() {
    phase += hv::Time::deltaTime() * HzX;
    // Subtracting a full turn instead of resetting to 0 keeps the overshoot, so the swing has no
    // jump: 6.30 becomes about 0.017.
    if (phase > Config::TwoPi) phase -= Config::TwoPi;
    const hv::Vector3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, std::sin(phase) * DistX + Init, e.z});
}

}  // namespace game
