#pragma once

#include "engine/math/Vector3.h"

namespace hv {

/// Rotation as a unit quaternion (Hamilton product, x y z vector part, w scalar part).
/// Angles are in degrees. Frame: y up, left-handed; a positive angle about an axis turns
/// clockwise when looking along the axis (yaw +90 turns +Z into +X; pitch +90 turns +Z into -Y;
/// roll +90 turns +Y into -X).
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    /// The rotation that does nothing.
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    /// Rotation from Euler angles in degrees: roll z first, then pitch x, then yaw y
    /// (q = qy * qx * qz).
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    /// Same as euler(e.x, e.y, e.z).
    static Quaternion euler(Vector3 eulerDeg);
    /// Rotation by angleDeg about axis (any length; zero axis gives identity).
    static Quaternion angleAxis(float angleDeg, Vector3 axis);
    /// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    /// Zero forward gives identity; forward parallel to up falls back to fromToRotation(+Z,
    /// forward).
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    /// Shortest rotation turning direction `from` into direction `to`; identity if either is zero.
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    /// Spherical blend along the shortest arc, t clamped to [0, 1].
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    /// Spherical blend along the shortest arc without clamping t.
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear blend along the shortest arc, t clamped to [0, 1].
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    /// Opposite rotation (also correct for non-unit input; zero gives identity).
    static Quaternion inverse(Quaternion q);
    /// Four-component dot product.
    static constexpr float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees, [0, 180], of the rotation taking a to b.
    static float angle(Quaternion a, Quaternion b);
    /// Turns from toward to by at most maxDeg degrees (reaches to exactly when within reach).
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDeg);

    /// Euler angles (x pitch, y yaw, z roll) in degrees, each in [0, 360), such that
    /// euler(eulerAngles()) is this rotation. At pitch +-90 the roll is reported as 0.
    Vector3 eulerAngles() const;
    /// Unit-length copy; a zero quaternion gives identity.
    Quaternion normalized() const;
};

/// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Appends b: q *= b applies b first, then the old q.
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

/// Rotates v by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + w*t + cross(u, t) with t = 2 * cross(u, v): fewer multiplies than q v q*.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::cross(u, t);
}

/// True when both describe the same rotation (q and -q included), within 1e-6 of the dot.
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace hv
