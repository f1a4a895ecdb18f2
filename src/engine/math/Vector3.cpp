/*
 * Implements the Vector3 operations that need a square root, trigonometry or a guard against zero
 * length. The functions are static and share no state; smoothDamp alone writes through an
 * argument, the velocity its caller passes back in on the next step. It caps its displacement with
 * clampMagnitude, and projectOnPlane subtracts what project returns.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace hv {

Vector3 Vector3::moveTowards(Vector3 cur, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - cur;
    const float dist = toTarget.magnitude();
    // The zero test matters when maxDistanceDelta is negative: at the target it prevents a
    // division by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return cur + toTarget / dist * maxDistanceDelta;
}

float Vector3::angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    const float c = mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * mathf::RAD2DEG;
}

float Vector3::signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
}

Vector3 Vector3::smoothDamp(Vector3 cur, Vector3 target, Vector3& vel, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written negated so that a NaN deltaTime also returns here, leaving vel untouched.
    if (!(deltaTime > 0.0f)) return cur;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // The speed limit applies to the whole displacement, not per axis, so diagonals are not
    // faster than straight moves.
    const Vector3 change = clampMagnitude(cur - target, maxSpeed * smoothTime);
    target = cur - change;
    const Vector3 temp = (vel + change * omega) * deltaTime;
    vel = (vel - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot means output lies beyond the real target, so snap to it and stop.
    if (dot(originalTarget - cur, output - originalTarget) > 0.0f) {
        output = originalTarget;
        vel = zero();
    }
    return output;
}

Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-12f) return zero();
    return onNormal * (dot(v, onNormal) / sqr);
}

Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
}

Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // A zero v returns here, so the division below never sees a zero length.
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

}  // namespace hv
