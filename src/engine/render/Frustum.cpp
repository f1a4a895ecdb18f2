/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes and points
 * against them. Both tests return false at the first plane that rejects the shape.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace hv {

Frustum::Frustum(const Matrix4& m) {
    // Gribb–Hartmann: each clip plane is row 3 plus or minus row 0, 1 or 2 of the matrix.
    auto make = [&m](int row, float sign) {
        Plane p;
        p.normal = {m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                    m.at(3, 2) + sign * m.at(row, 2)};
        p.distance = m.at(3, 3) + sign * m.at(row, 3);
        const float len = p.normal.magnitude();
        // Normal and distance are divided by the same length, so the plane stays put while
        // signedDistance returns true distances.
        if (len > 0) {
            p.normal /= len;
            p.distance /= len;
        }
        return p;
    };
    planes_[0] = make(0, 1);
    planes_[1] = make(0, -1);
    planes_[2] = make(1, 1);
    planes_[3] = make(1, -1);
    planes_[4] = make(2, 1);
    planes_[5] = make(2, -1);
}

bool Frustum::intersects(const Bounds& b) const {
    for (const Plane& p : planes_) {
        // Half the box's extent along the normal: extents (1, 2, 3) with normal (0.6, 0, 0.8) give
        // 0.6 + 2.4 = 3.
        const float reach = std::fabs(p.normal.x) * b.extents.x +
                            std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
        if (p.signedDistance(b.center) < -reach) return false;
    }
    return true;
}

bool Frustum::contains(Vector3 pt) const {
    for (const Plane& p : planes_)
        if (p.signedDistance(pt) < 0) return false;
    return true;
}

}  // namespace hv
