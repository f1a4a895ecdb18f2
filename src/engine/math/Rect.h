#pragma once

#include "engine/math/Vector2.h"

namespace hv {

/// Axis-aligned rectangle: corner (x, y) and size; y grows in whatever direction the caller's
/// coordinate system uses (GUI: down, screen: up). A plain aggregate: Rect{x, y, w, h}.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    /// Smallest x (for non-negative width).
    constexpr float xMin() const { return x; }
    /// Smallest y (for non-negative height).
    constexpr float yMin() const { return y; }
    /// x + width.
    constexpr float xMax() const { return x + width; }
    /// y + height.
    constexpr float yMax() const { return y + height; }
    /// Middle point.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// (width, height).
    constexpr Vector2 size() const { return {width, height}; }
    /// (x, y).
    constexpr Vector2 position() const { return {x, y}; }
    /// True when p is inside; the min edges count as inside, the max edges do not.
    constexpr bool contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    /// True when the interiors intersect; rectangles that only touch do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    /// Rectangle from its min and max corners.
    static constexpr Rect minMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
};

/// Exact comparison of all four fields.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace hv
