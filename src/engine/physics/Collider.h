#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace hv {

namespace detail {
struct ColliderState;
struct ShapeDesc;
struct WorldState;
}  // namespace detail

class Rigidbody;

/// Base of every collision shape. While enabled on an active object it is in the physics world:
/// as part of the nearest enabled Rigidbody up its parent chain (a compound body), or static.
/// Layer: the object's layer, read when the collider enters the world and re-read each step.
/// Sizes follow the transform's lossyScale. Changes of shape, trigger flag or material apply
/// at the next step or query.
class Collider : public Component {
public:
    /// Solid, default material, no offset.
    Collider() = default;
    ~Collider() override;

    /// True for overlap-only colliders.
    bool isTrigger() const { return isTrigger_; }
    /// Triggers report overlaps (onTrigger*) and do not push anything.
    void setIsTrigger(bool trigger);

    /// Friction and bounce of this surface.
    const PhysicMaterial& material() const { return material_; }
    /// Applies to contacts that start after the call.
    void setMaterial(const PhysicMaterial& m);

    /// Offset of the shape in the object's local space (units, before scale).
    const Vector3& center() const { return center_; }
    /// Moves the shape inside its object (local units).
    void setCenter(const Vector3& c);

    /// The body this collider belongs to, or nullptr while static or out of the world.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the physics world.
    bool inWorld() const { return state_ != nullptr; }
    /// World-space bounding box of the shape; false while not in the world.
    bool bounds(Vector3& min, Vector3& max) const;

    /// Enters the physics world (engine hook).
    void onEnable() override;
    /// Leaves the physics world at once; no exit callbacks follow.
    void onDisable() override;

    /// Describes the shape to the physics world (called by the engine).
    virtual void describe(detail::ShapeDesc& out) const = 0;

protected:
    /// Subclasses call this when their shape parameters change.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    detail::ColliderState* state_ = nullptr;
    PhysicMaterial material_;
    Vector3 center_;
    bool isTrigger_ = false;
};

}  // namespace hv
