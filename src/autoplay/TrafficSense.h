#pragma once

#include <limits>

#include "autoplay/DrivePath.h"
#include "engine/core/GameObject.h"

namespace autoplay {

/// How the autopilot deals with the road's traffic, as a careful driver: it keeps to its own
/// lane, brakes behind a slower car, and passes it in the next lane (the oncoming one on a
/// two-lane road) when that lane is free far enough ahead, coming back once past.
class TrafficSense {
public:
    struct Advice {
        float speedCap = std::numeric_limits<float>::infinity();  ///< units per second
        float shift = 0;  ///< sideways move of the aim point (units, positive to the right)
    };

    /// The advice for the car at point `index` of `path`, going `speed`, that wants `wanted`.
    Advice advise(const hv::GameObject& car, const DrivePath& path, size_t index, float speed,
                  float wanted, float dt);
    /// Forgets a pass in progress (a new path).
    void reset();
    bool passing() const { return targetShift_ != 0; }

    /// Offset from the road's centre line of the routes the autopilot plans: its own lane's
    /// while traffic is on the roads, the centre line on empty roads.
    static float laneOffset();

private:
    float shift_ = 0;
    float targetShift_ = 0;
};

}  // namespace autoplay
