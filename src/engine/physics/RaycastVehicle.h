#pragma once

// A car on a rigid body: wheels whose suspensions are rays cast to the ground every step, their
// springs, grip, drive and brakes pushing the body. The physics library stays behind it.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace hv {

class Collider;
class PhysicsWorld;
class Rigidbody;

/// How the suspension and the tyres of every wheel behave.
struct VehicleSuspension {
    float stiffness = 5.88f;
    float compressionDamping = 0.83f;
    float reboundDamping = 0.88f;
    float travel = 5;  ///< compression at most, units
    float frictionSlip = 10.5f;
    float maxForce = 6000;  ///< per wheel, newtons
};

/// One wheel as mounted on the body.
struct VehicleWheelMount {
    Vector3 position;  ///< the suspension's top, object space
    float restLength = 0.3f;
    float radius = 0.35f;
    bool steered = false;
    /// Share of the tyre's side force acting at the contact's height (0: at the centre of
    /// mass, so the body does not roll from it).
    float rollInfluence = 1;
};

/// One wheel as the last update left it.
struct VehicleWheelState {
    bool inContact = false;
    float suspensionLength = 0;  ///< the rest length while in the air
    float rotation = 0;          ///< radians rolled, positive forward
    float grip = 1;              ///< 1 with full grip, down to 0 while it slides
    Vector3 contactPoint;
    Vector3 contactNormal;
    Vector3 hardPoint;     ///< the suspension's top, world space
    Ref<Collider> ground;  ///< what the wheel stands on, while in contact
};

/// Built on a Rigidbody while it is in the simulation; updated by its owner, typically from a
/// pre-step handler of the physics world. The body never sleeps while a vehicle is built on it.
class RaycastVehicle {
public:
    RaycastVehicle();
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// Mounts `count` wheels on `body` as the simulation holds it now, dropping any earlier
    /// build; false (and nothing built) while the body is not in the simulation. Mount
    /// positions are relative to the body's origin, not its centre of mass.
    bool build(Rigidbody& body, const VehicleSuspension& suspension,
               const VehicleWheelMount* wheels, int count);
    /// Whether the vehicle stands on the body that the simulation holds for `body` now: the
    /// world makes a new one when the body leaves and comes back, and a build is then needed.
    /// Call it first in every update; what follows relies on it.
    bool isBuiltOn(Rigidbody& body) const;
    /// Drops the build (the body may sleep again).
    void clear();

    /// What the wheels' rays hit: `world`'s colliders on `layerMask`, never the body's own or
    /// triggers. Each ray starts `lift` above the suspension's top, so a top driven below the
    /// road by a hard landing still finds it.
    void setGround(PhysicsWorld* world, uint32_t layerMask, float lift);

    int wheelCount() const;
    void setSteering(int wheel, float radians);
    void setEngineForce(int wheel, float force);
    /// A braking impulse for the next update.
    void setBrake(int wheel, float impulse);
    /// The wheel's grip from the next update on, in place of the suspension's frictionSlip.
    void setFriction(int wheel, float frictionSlip);
    VehicleWheelState wheel(int wheel) const;

    /// The body's axes and velocity as the solver holds them now.
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 velocity() const;
    /// Forces on the body for the coming step, through its centre of mass or at a world point.
    void applyCentralForce(const Vector3& force);
    void applyForceAt(const Vector3& force, const Vector3& worldPoint);

    /// Casts the rays, springs the suspensions and applies the wheels' forces for `dt`.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
