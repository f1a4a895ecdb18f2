#pragma once

#include <cmath>

namespace hv {

/// 3D vector in world units (y up, left-handed: +X right, +Z forward); a plain aggregate.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    /// Component by index: 0 -> x, 1 -> y, anything else -> z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// Component by index: 0 -> x, 1 -> y, anything else -> z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    /// Squared length; cheaper than magnitude for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Euclidean length.
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    /// Normalises in place (see normalized()).
    void normalize() { *this = normalized(); }

    /// Dot product.
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Standard component cross product: cross(right, up) = forward.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    /// Linear blend, t clamped to [0, 1].
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
        return lerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    /// Linear blend without clamping t.
    static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves cur toward target by at most maxDistanceDelta world units.
    static Vector3 moveTowards(Vector3 cur, Vector3 target, float maxDistanceDelta);
    /// Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
    static float angle(Vector3 from, Vector3 to);
    /// Angle from `from` to `to` in degrees, positive when turning clockwise about axis as seen
    /// looking along axis (signedAngle(forward, right, up) = +90).
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Critically damped spring toward target (see mathf::smoothDamp); maxSpeed caps the length
    /// of the change; vel is kept by the caller; never overshoots; dt <= 0 returns cur.
    static Vector3 smoothDamp(Vector3 cur, Vector3 target, Vector3& vel, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Component of v along onNormal (any length); zero if onNormal is zero.
    static Vector3 project(Vector3 v, Vector3 onNormal);
    /// v with its component along planeNormal removed.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
    /// Component-wise product.
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Component-wise minimum.
    static constexpr Vector3 min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    /// Component-wise maximum.
    static constexpr Vector3 max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// v shortened to at most maxLength, direction kept.
    static Vector3 clampMagnitude(Vector3 v, float maxLength);

    /// (0, 0, 0).
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    /// (1, 1, 1).
    static constexpr Vector3 one() { return {1, 1, 1}; }
    /// (0, 1, 0).
    static constexpr Vector3 up() { return {0, 1, 0}; }
    /// (0, -1, 0).
    static constexpr Vector3 down() { return {0, -1, 0}; }
    /// (0, 0, 1).
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    /// (0, 0, -1).
    static constexpr Vector3 back() { return {0, 0, -1}; }
    /// (1, 0, 0).
    static constexpr Vector3 right() { return {1, 0, 0}; }
    /// (-1, 0, 0).
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
/// Exact component comparison.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

}  // namespace hv
