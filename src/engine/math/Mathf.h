#pragma once

#include <cmath>
#include <limits>

namespace hv::mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
/// Float machine epsilon (about 1.2e-7); `approximately` uses it as its absolute floor.
inline constexpr float EPSILON = std::numeric_limits<float>::epsilon();
/// Positive infinity, e.g. for an unlimited maxSpeed.
inline constexpr float INF = std::numeric_limits<float>::infinity();

/// Limits v to [a, b]; a must not exceed b.
constexpr float clamp(float v, float a, float b) {
    return v < a ? a : (v > b ? b : v);
}
/// Limits an integer to [a, b].
constexpr int clamp(int v, int a, int b) {
    return v < a ? a : (v > b ? b : v);
}
/// Limits v to [0, 1].
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
/// Linear blend from a (t = 0) to b (t = 1); t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
/// Linear blend without clamping t, so it extrapolates.
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where v lies between a and b as a fraction in [0, 1]; 0 when a equals b.
constexpr float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
/// Absolute value usable in constant expressions.
constexpr float abs(float v) {
    return v < 0.0f ? -v : v;
}
/// Returns 1 for f >= 0 (zero included) and -1 otherwise.
constexpr float sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

/// Wraps t into [0, len]; len must be positive. Works for negative t.
inline float repeat(float t, float len) {
    return clamp(t - std::floor(t / len) * len, 0.0f, len);
}
/// Bounces t back and forth between 0 and len.
inline float pingPong(float t, float len) {
    t = repeat(t, len * 2.0f);
    return len - abs(t - len);
}
/// Shortest signed difference from cur to target in degrees, in (-180, 180].
inline float deltaAngle(float cur, float target) {
    float delta = repeat(target - cur, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
/// Blends angles in degrees along the shortest way round; t clamped to [0, 1].
inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}
/// Steps cur toward target by at most maxDelta (a negative maxDelta moves away).
constexpr float moveTowards(float cur, float target, float maxDelta) {
    if (abs(target - cur) <= maxDelta) return target;
    return cur + sign(target - cur) * maxDelta;
}
/// moveTowards for angles in degrees, turning the short way; may return target unwrapped.
float moveTowardsAngle(float cur, float target, float maxDelta);
/// Critically damped spring toward target; velocity (units/s) is kept by the caller between
/// calls; smoothTime is roughly the seconds to arrive, maxSpeed caps units/s, dt in seconds.
/// Never overshoots target; dt <= 0 returns cur unchanged.
float smoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// smoothDamp for angles in degrees, taking the short way round.
float smoothDampAngle(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
/// True when a and b differ by less than a relative tolerance of 1e-6 (absolute 8 * EPSILON).
bool approximately(float a, float b);
/// Nearest integer; halves round to even (2.5 -> 2, 3.5 -> 4).
int roundToInt(float f);
/// Largest integer not above f.
inline int floorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
/// Smallest integer not below f.
inline int ceilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
/// Hermite ease from `from` to `to`; t clamped to [0, 1].
constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace hv::mathf
