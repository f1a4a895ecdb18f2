#pragma once

#include "engine/physics/Collider.h"

namespace hv {

/// Capsule around center(): `height` is the full length including both caps, along the local
/// axis `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = {})
        : radius_(radius), height_(height), direction_(direction) {
        setCenter(center);
    }

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    /// 0 = X, 1 = Y, 2 = Z; other values are clamped.
    void setDirection(int axis);

    void describe(detail::ShapeDesc& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hv
