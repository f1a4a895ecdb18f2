#pragma once

#include <cmath>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace hv {

/// Axis-aligned box by centre and half-size (extents), in world units. Extents are never
/// negative for boxes built through the helpers; a default box is the point at the origin.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    /// Box from its two opposite corners (any order).
    static Bounds fromMinMax(Vector3 a, Vector3 b) {
        const Vector3 lo = Vector3::min(a, b);
        const Vector3 hi = Vector3::max(a, b);
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    /// Box from a centre and a full size.
    static Bounds fromCenterSize(Vector3 c, Vector3 size) { return {c, size * 0.5f}; }

    /// Smallest corner.
    constexpr Vector3 min() const { return center - extents; }
    /// Largest corner.
    constexpr Vector3 max() const { return center + extents; }
    /// Full size (twice the extents).
    constexpr Vector3 size() const { return extents * 2.0f; }
    /// Replaces both corners.
    void setMinMax(Vector3 lo, Vector3 hi) { *this = fromMinMax(lo, hi); }

    /// Grows to include point p.
    void encapsulate(Vector3 p) { setMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
    /// Grows to include box b.
    void encapsulate(const Bounds& b) {
        setMinMax(Vector3::min(min(), b.min()), Vector3::max(max(), b.max()));
    }
    /// Grows the full size by `amount` along every axis (extents by half of it).
    void expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }

    /// True when p is inside or on the surface.
    constexpr bool contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    /// True when the boxes overlap or touch.
    constexpr bool intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    /// The point of the box nearest to p (p itself when inside).
    Vector3 closestPoint(Vector3 p) const { return Vector3::min(Vector3::max(p, min()), max()); }
    /// Squared distance from p to the box (0 inside).
    float sqrDistance(Vector3 p) const { return (closestPoint(p) - p).sqrMagnitude(); }

    /// The axis-aligned box around this box moved by the affine matrix m (exact for the 8
    /// corners, so a rotated box grows).
    Bounds transformed(const Matrix4& m) const {
        Bounds out;
        out.center = m.multiplyPoint3x4(center);
        for (int r = 0; r < 3; ++r) {
            out.extents[r] = std::fabs(m.at(r, 0)) * extents.x + std::fabs(m.at(r, 1)) * extents.y +
                             std::fabs(m.at(r, 2)) * extents.z;
        }
        return out;
    }
};

/// Exact comparison.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace hv
