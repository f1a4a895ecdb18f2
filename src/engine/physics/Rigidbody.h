#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

namespace hv {

namespace detail {
struct BodyState;
struct WorldState;
}  // namespace detail

/// Puts its object under the physics simulation. Colliders on the object and on its children
/// (down to the next Rigidbody) form its shape. Dynamic bodies write their pose to the transform
/// after each step; kinematic ones follow their transform (or movePosition/moveRotation). Moving
/// the transform of a dynamic body by code teleports it at the next step, velocity kept.
/// Values may be set at any time; they reach the simulation at the next step or query.
class Rigidbody : public Component {
public:
    /// Dynamic, mass 1, gravity on; joins the simulation when enabled on an active object.
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Mass (kilogram-like).
    float mass() const { return mass_; }
    /// Kilograms-like units; values <= 0 are taken as 1e-3.
    void setMass(float m);
    /// True while moved by code only.
    bool isKinematic() const { return kinematic_; }
    /// Kinematic bodies are moved by code only and push dynamic bodies.
    void setIsKinematic(bool k);
    /// Whether world gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    /// Turns world gravity on or off for this body.
    void setUseGravity(bool g);
    /// RigidbodyConstraints flags in force.
    uint32_t constraints() const { return constraints_; }
    /// RigidbodyConstraints flags (world axes).
    void setConstraints(uint32_t flags);
    /// Linear damping per second.
    float drag() const { return drag_; }
    /// Linear damping per second (0 = none): velocity shrinks by 1/(1 + drag·dt) each step.
    void setDrag(float d);
    /// Angular damping per second (default 0.05).
    float angularDrag() const { return angularDrag_; }
    /// Angular damping per second, the same law as setDrag.
    void setAngularDrag(float d);
    /// Spin limit (rad/s, default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    /// Spin is clamped to this (rad/s) before each step.
    void setMaxAngularVelocity(float w);

    /// Centre of mass in the object's local space (units): computed from the colliders unless set.
    Vector3 centerOfMass() const;
    /// Fixes the centre of mass (object-local axes, units); the object does not move.
    void setCenterOfMass(const Vector3& local);
    /// Goes back to the centre computed from the colliders.
    void resetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 worldCenterOfMass() const;

    /// Linear velocity of the centre of mass (units/s, world).
    Vector3 velocity() const;
    /// Sets the linear velocity (units/s, world) and wakes the body.
    void setVelocity(const Vector3& v);
    /// Angular velocity (rad/s, world axes).
    Vector3 angularVelocity() const;
    /// Sets the angular velocity (rad/s, world axes) and wakes the body.
    void setAngularVelocity(const Vector3& w);
    /// Velocity of the body at a world point (units/s).
    Vector3 pointVelocity(const Vector3& worldPoint) const;

    /// World pose of the object as the simulation holds it.
    Vector3 position() const;
    /// World rotation of the object as the simulation holds it.
    Quaternion rotation() const;
    /// Teleports (object pose, world): no sweep, no interpolation; velocity kept.
    void setPosition(const Vector3& p);
    /// Teleports the rotation (world), as setPosition.
    void setRotation(const Quaternion& q);
    /// Kinematic: target pose reached during the next step (pushes what is in the way).
    /// Dynamic: teleports.
    void movePosition(const Vector3& p);
    /// Kinematic: target rotation for the next step. Dynamic: teleports.
    void moveRotation(const Quaternion& q);

    /// World-space force at the centre of mass.
    void addForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    /// Force given in the object's local axes.
    void addRelativeForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    /// World-space force applied at a world point (adds torque).
    void addForceAtPosition(const Vector3& f, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Torque in world axes (N·m-like; Impulse: angular impulse).
    void addTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
    /// Torque in the object's own axes (e.g. a torque impulse about local x to flip forward).
    void addRelativeTorque(const Vector3& t, ForceMode mode = ForceMode::Force);

    /// Stops and puts the body to sleep until something touches or wakes it.
    void sleep();
    /// Makes a sleeping body simulate again.
    void wakeUp();
    /// True while the simulation has put the body to rest.
    bool isSleeping() const;

    /// Enters the simulation (engine hook).
    void onEnable() override;
    /// Leaves the simulation; its colliders turn static or join a body further up.
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    detail::BodyState* live() const;

    detail::BodyState* state_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    Vector3 centerOfMass_;
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;
    uint32_t constraints_ = RigidbodyConstraints::None;
    bool customCenterOfMass_ = false;
    bool kinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace hv
