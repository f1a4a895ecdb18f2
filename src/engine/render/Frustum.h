#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace hv {

/// Plane n · p + d = 0 with unit normal n pointing into the kept half-space.
struct Plane {
    Vector3 normal;
    float distance = 0;
    /// Signed distance of p (positive on the normal's side).
    constexpr float signedDistance(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
};

/// The six planes of a view volume, for culling boxes before drawing.
class Frustum {
public:
    Frustum() = default;
    /// Planes of the OpenGL clip volume of `viewProjection` (as Camera::viewProjectionMatrix),
    /// in the order left, right, bottom, top, near, far, normals pointing inward.
    explicit Frustum(const Matrix4& viewProjection);

    /// False only when the box is wholly outside one plane (boxes near corners may pass).
    bool intersects(const Bounds& b) const;
    /// True when p is inside or on every plane.
    bool contains(Vector3 p) const;
    /// Plane i (0..5, order as in the constructor).
    const Plane& plane(int i) const { return planes_[i]; }

private:
    Plane planes_[6];
};

}  // namespace hv
