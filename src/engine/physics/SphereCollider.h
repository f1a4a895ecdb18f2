#pragma once

#include "engine/physics/Collider.h"

namespace hv {

/// Sphere of `radius` around center(); scaled by the largest component of lossyScale.
class SphereCollider : public Collider {
public:
    /// Radius 0.5.
    SphereCollider() = default;
    /// Sphere of `radius` (local units) around `center`.
    explicit SphereCollider(float radius, const Vector3& center = {}) : radius_(radius) {
        setCenter(center);
    }

    /// Radius in local units.
    float radius() const { return radius_; }
    /// Radius in local units.
    void setRadius(float r);

    /// Engine hook: the sphere shape.
    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace hv
