#pragma once

#include <cmath>

namespace hv {

/// 2D vector in world units or pixels; a plain aggregate: Vector2{1, 2}.
struct Vector2 {
    float x = 0;
    float y = 0;

    /// Component by index: 0 -> x, anything else -> y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    /// Component by index: 0 -> x, anything else -> y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    /// Squared length; cheaper than magnitude for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Euclidean length.
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    /// Dot product.
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    /// Linear blend, t clamped to [0, 1].
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// (0, 0).
    static constexpr Vector2 zero() { return {0, 0}; }
    /// (1, 1).
    static constexpr Vector2 one() { return {1, 1}; }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
/// Exact component comparison.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace hv
