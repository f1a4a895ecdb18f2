#include "engine/math/Mathf.h"

#include <algorithm>

namespace hv::mathf {

float moveTowardsAngle(float cur, float target, float maxDelta) {
    const float delta = deltaAngle(cur, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(cur, cur + delta, maxDelta);
}

float smoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // A zero step would make the overshoot fix-up divide by zero; nothing moves anyway.
    if (!(deltaTime > 0.0f)) return cur;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade-style approximation of exp(-x), accurate enough for any frame-sized step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(cur - target, -maxChange, maxChange);
    target = cur - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Landing beyond the target (on the far side from where this step started) snaps to it.
    if ((originalTarget - cur) * (output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return smoothDamp(cur, cur + deltaAngle(cur, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

bool approximately(float a, float b) {
    return abs(b - a) < std::max(1e-6f * std::max(abs(a), abs(b)), EPSILON * 8.0f);
}

int roundToInt(float f) {
    // nearbyint follows the default round-to-nearest-even mode.
    return static_cast<int>(std::nearbyint(f));
}

}  // namespace hv::mathf
