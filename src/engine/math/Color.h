#pragma once

#include <cstdint>

namespace hv {

/// Linear RGBA colour, components nominally in [0, 1] (not clamped; HDR values allowed).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    /// (1, 1, 1, 1).
    static constexpr Color white() { return {1, 1, 1, 1}; }
    /// (0, 0, 0, 1).
    static constexpr Color black() { return {0, 0, 0, 1}; }
    /// (1, 0, 0, 1).
    static constexpr Color red() { return {1, 0, 0, 1}; }
    /// (0, 1, 0, 1).
    static constexpr Color green() { return {0, 1, 0, 1}; }
    /// (0, 0, 1, 1).
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    /// (1, 1, 0, 1).
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    /// (0, 1, 1, 1).
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    /// (1, 0, 1, 1).
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// (0, 0, 0, 0): fully transparent.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// Component-wise blend including alpha, t clamped to [0, 1].
    static constexpr Color lerp(Color x, Color y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

/// Scales all four components, alpha included.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
/// Scales all four components, alpha included.
constexpr Color operator*(float s, Color c) {
    return c * s;
}
/// Component-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// Component-wise sum.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
/// Component-wise difference.
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Exact comparison.
constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

/// 8-bit-per-channel RGBA colour, as stored in images and vertex data.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    /// Clamps each component to [0, 1], scales by 255 and rounds to nearest.
    static Color32 fromColor(Color c);
    /// Each channel divided by 255.
    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

/// Exact comparison.
constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

}  // namespace hv
