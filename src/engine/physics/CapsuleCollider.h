#pragma once

#include "engine/physics/Collider.h"

namespace hv {

/// Capsule around center(): `height` is the full length including both caps, along the local
/// axis `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
public:
    /// Radius 0.5, height 2, along Y.
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = {})
        : radius_(radius), height_(height), direction_(direction) {
        setCenter(center);
    }

    /// Cap radius in local units.
    float radius() const { return radius_; }
    /// Cap radius in local units.
    void setRadius(float r);
    /// Full length including both caps (local units).
    float height() const { return height_; }
    /// Full length including both caps (local units).
    void setHeight(float h);
    /// Local axis of the length: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    /// 0 = X, 1 = Y, 2 = Z; other values are clamped.
    void setDirection(int axis);

    /// Engine hook: the capsule shape.
    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hv
