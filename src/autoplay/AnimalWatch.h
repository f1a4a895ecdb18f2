#pragma once

#include <vector>

#include "autoplay/MissionTactic.h"
#include "engine/math/Vector3.h"

namespace autoplay {

/// An animal that may walk into the car's way: where it is and where it is going.
struct MovingAnimal {
    hv::Vector3 at;
    hv::Vector3 velocity;  ///< units per second
};

/// The mission's animals that can still be hit: boars not yet hit, and wolves or sheep still
/// in play (standing ones too, unless `movingOnly`).
std::vector<MovingAnimal> animalsOf(hv::GameObject& mission, bool movingOnly = false);

/// How wide a berth the car gives the animals.
struct GiveWay {
    float laneHalfWidth = 2.8f;  ///< half of the car's width plus an animal's, and a margin
    float reaction = 0.6f;       ///< seconds of driving before the brakes bite
    float braking = 9;           ///< deceleration counted on (units/s²)
    float margin = 5;            ///< distance kept to the animal when stopped
    float slack = 0.5f;          ///< seconds kept between the animal and the car
};

/// True when an animal within stopping reach ahead will be in the strip the car drives
/// through on its present heading at `speed` while the car passes there: the car should stop
/// and let it cross.
bool mustGiveWay(const hv::GameObject& car, float speed, const std::vector<MovingAnimal>& animals,
                 const GiveWay& rule = {});

/// Holds the brakes (never reverses) with the wheels straight.
void brakeToStand(TacticFrame& frame);

}  // namespace autoplay
