/*
 * Stores the dimensions of box, sphere and capsule colliders: each setter brings its value into
 * range and then calls shapeChanged(), and describe() copies the stored values into a ShapeDesc.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/SphereCollider.h"

namespace hv {

void BoxCollider::setSize(const Vector3& s) {
    // Signs are dropped, so (-2, 1, 3) is stored as (2, 1, 3); zero stays zero.
    size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    shapeChanged();
}

void BoxCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Box;
    out.size = size_;
}

void SphereCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    shapeChanged();
}

void SphereCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Sphere;
    out.radius = radius_;
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::fabs(h);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes go to the nearest end: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

void CapsuleCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Capsule;
    out.radius = radius_;
    out.height = height_;
    out.axis = direction_;
}

}  // namespace hv
