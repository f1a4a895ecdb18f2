#pragma once

#include "engine/physics/Collider.h"

namespace hv {

/// Sphere of `radius` around center(); scaled by the largest component of lossyScale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = {}) : radius_(radius) {
        setCenter(center);
    }

    float radius() const { return radius_; }
    /// Radius in local units.
    void setRadius(float r);

    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace hv
