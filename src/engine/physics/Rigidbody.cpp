/*
 * Stores a component's physics settings and carries them to and from the Bullet body that
 * represents it. Settings that go through changed() are kept in fields first and then reported to
 * the world state, while the damping and spin limits are just stored. Code that reads or pushes
 * the running body asks live() for it, which syncs the world and gives null while the object is
 * not simulated. Getters then fall back on stored values or the transform, and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsState.h"

namespace hv {

using detail::toBt;
using detail::toHv;

namespace {

// With no physics world there is nobody to tell, and the value simply stays in the component's
// field.
void changed(Rigidbody& rb) {
    if (PhysicsWorld* w = physics()) worldState(*w).bodyChanged(rb);
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (state_)
        if (PhysicsWorld* w = physics()) worldState(*w).removeBody(*this);
}

// Takes the world from install(), which returns a reference, because joining needs one; leaving
// can do without and checks for null.
void Rigidbody::onEnable() {
    worldState(PhysicsWorld::install(Engine::get())).addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = physics()) worldState(*w).removeBody(*this);
}

detail::BodyState* Rigidbody::live() const {
    if (!state_) return nullptr;
    // The sync can change this body's state, so state_ and inWorld are read after it. Fetch the
    // pointer anew in each call rather than keeping it.
    if (PhysicsWorld* w = physics()) worldState(*w).sync();
    return state_ && state_->inWorld ? state_ : nullptr;
}

void Rigidbody::setMass(float m) {
    // Bullet treats zero mass as a static body, so the floor keeps the mass positive: 0 and 0.0005
    // both become 0.001.
    mass_ = std::max(m, 1e-3f);
    changed(*this);
}

void Rigidbody::setIsKinematic(bool k) {
    if (kinematic_ == k) return;
    kinematic_ = k;
    changed(*this);
}

void Rigidbody::setUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    changed(*this);
}

void Rigidbody::setConstraints(uint32_t flags) {
    constraints_ = flags;
    namespace RC = RigidbodyConstraints;
    // Frozen axes also lose the motion they had.
    Vector3 v = velocity(), w = angularVelocity();
    // With FreezePositionY, a velocity of (3, -2, 1) becomes (3, 0, 1).
    if (flags & RC::FreezePositionX) v.x = 0;
    if (flags & RC::FreezePositionY) v.y = 0;
    if (flags & RC::FreezePositionZ) v.z = 0;
    if (flags & RC::FreezeRotationX) w.x = 0;
    if (flags & RC::FreezeRotationY) w.y = 0;
    if (flags & RC::FreezeRotationZ) w.z = 0;
    setVelocity(v);
    setAngularVelocity(w);
    changed(*this);
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.f, d);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
}

void Rigidbody::setMaxAngularVelocity(float w) {
    maxAngularVelocity_ = std::max(0.f, w);
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    detail::BodyState* bs = live();
    // Zero here can also mean that no body exists yet to have a computed centre.
    return bs ? bs->com : Vector3{};
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    changed(*this);
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    changed(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (detail::BodyState* bs = live()) return toHv(bs->body->getCenterOfMassPosition());
    // Without a custom centre this gives the object's origin, since centerOfMass() is zero when
    // there is no live body.
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const {
    if (detail::BodyState* bs = live()) return toHv(bs->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    // Stored even with no live body, so velocity() returns it until there is one.
    pendingVelocity_ = v;
    if (detail::BodyState* bs = live()) {
        bs->body->setLinearVelocity(toBt(v));
        // A zero velocity does not wake a sleeping body.
        if (v.sqrMagnitude() > 0) bs->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (detail::BodyState* bs = live()) return toHv(bs->body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    pendingAngularVelocity_ = w;
    if (detail::BodyState* bs = live()) {
        bs->body->setAngularVelocity(toBt(w));
        if (w.sqrMagnitude() > 0) bs->body->activate(true);
    }
}

Vector3 Rigidbody::pointVelocity(const Vector3& worldPoint) const {
    detail::BodyState* bs = live();
    if (!bs) return pendingVelocity_;
    const btRigidBody& b = *bs->body;
    // Adds the spin's share, angular velocity cross offset: 2 rad/s about y, at a point 3 units
    // along x from the centre, adds (0, 0, -6).
    return toHv(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (detail::BodyState* bs = live()) {
        const btTransform& t = bs->body->getCenterOfMassTransform();
        // Bullet's body origin is the centre of mass, so the rotated offset is taken off: centre
        // at (4, 1.5, 0), com (0, 0.5, 0), no rotation gives (4, 1, 0). teleport() does the
        // reverse.
        return toHv(t.getOrigin()) - toHv(t.getRotation()) * bs->com;
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (detail::BodyState* bs = live())
        return toHv(bs->body->getCenterOfMassTransform().getRotation());
    return transform().rotation();
}

namespace {

// Reads the new pose from the transform, so callers must set that first.
void teleport(Rigidbody& rb, detail::BodyState* bs) {
    if (!bs) return;
    Vector3 p, s;
    Quaternion q;
    detail::worldPose(rb.transform(), p, q, s);
    // Both the pose and the interpolation start point move, so no velocity is inferred.
    bs->body->setCenterOfMassTransform(detail::makeTransform(p + q * bs->com, q));
    bs->body->activate(true);
    bs->pos = p;
    bs->rot = q;
    // Both pending targets are dropped, so setRotation() also cancels an earlier movePosition().
    bs->hasMovePos = bs->hasMoveRot = false;
    // Refreshes the broadphase box now, so queries made before the next step find the body at its
    // new place.
    if (PhysicsWorld* w = physics()) worldState(*w).world->updateSingleAabb(bs->body.get());
}

}  // namespace

void Rigidbody::setPosition(const Vector3& p) {
    transform().setPosition(p);
    teleport(*this, live());
}

void Rigidbody::setRotation(const Quaternion& q) {
    transform().setRotation(q);
    teleport(*this, live());
}

void Rigidbody::movePosition(const Vector3& p) {
    detail::BodyState* bs = live();
    if (!bs || !kinematic_) {
        setPosition(p);
        return;
    }
    // Only the target is recorded, and a later call before the step replaces it. Rotation has its
    // own flag, so both can be pending together.
    bs->moveTargetPos = p;
    bs->hasMovePos = true;
}

void Rigidbody::moveRotation(const Quaternion& q) {
    detail::BodyState* bs = live();
    if (!bs || !kinematic_) {
        setRotation(q);
        return;
    }
    bs->moveTargetRot = q;
    bs->hasMoveRot = true;
}

void Rigidbody::addForce(const Vector3& f, ForceMode mode) {
    detail::BodyState* bs = live();
    if (!bs || kinematic_) return;
    btRigidBody& b = *bs->body;
    // Forces add up until the step, impulses change velocity at once. For mass 2, f = 10 and a
    // 0.02 s step, undamped and unconstrained, the speed gained is 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(toBt(f));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(toBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(toBt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(toBt(f * mass_));
            break;
    }
    // Bullet does not integrate sleeping bodies, so the push would have no effect without waking
    // it.
    b.activate(true);
}

void Rigidbody::addRelativeForce(const Vector3& f, ForceMode mode) {
    addForce(rotation() * f, mode);
}

void Rigidbody::addForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
    detail::BodyState* bs = live();
    if (!bs || kinematic_) return;
    btRigidBody& b = *bs->body;
    // Bullet expects the lever arm from the centre of mass, in world axes, not the world point
    // itself.
    const btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(toBt(f), rel);
            break;
        // Scaling by mass frees just the linear part from it; the resulting spin still depends on
        // the inertia.
        case ForceMode::Acceleration:
            b.applyForce(toBt(f * mass_), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(toBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(toBt(f * mass_), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(const Vector3& t, ForceMode mode) {
    detail::BodyState* bs = live();
    if (!bs || kinematic_) return;
    btRigidBody& b = *bs->body;
    // Acceleration and velocity change ignore the inertia: turn them into torque through it.
    auto throughInertia = [&b](const btVector3& alpha) {
        const btMatrix3x3& basis = b.getCenterOfMassTransform().getBasis();
        // The inertia is diagonal in the body's own axes, so the vector is turned into them,
        // scaled per axis and turned back.
        btVector3 local = basis.transpose() * alpha;
        const btVector3 inv = b.getInvInertiaDiagLocal();
        // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² with an inverse of
        // 0.5 needs a torque of 6. An inverse of 0 marks an axis that cannot turn, and gives 0
        // instead of a division by zero.
        local =
            btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                      inv.z() > 0 ? local.z() / inv.z() : 0);
        return basis * local;
    };
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(toBt(t));
            break;
        case ForceMode::Acceleration:
            b.applyTorque(throughInertia(toBt(t)));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(toBt(t));
            break;
        case ForceMode::VelocityChange:
            b.applyTorqueImpulse(throughInertia(toBt(t)));
            break;
    }
    b.activate(true);
}

void Rigidbody::addRelativeTorque(const Vector3& t, ForceMode mode) {
    addTorque(rotation() * t, mode);
}

void Rigidbody::sleep() {
    detail::BodyState* bs = live();
    if (!bs || kinematic_) return;
    // Cleared so that the body does not resume its old motion when woken.
    bs->body->setLinearVelocity(btVector3(0, 0, 0));
    bs->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState() leaves DISABLE_DEACTIVATION in place. On a body
    // carrying a RaycastVehicle, that vehicle's next update() sets the state back and ends the
    // sleep.
    bs->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (detail::BodyState* bs = live()) bs->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    detail::BodyState* bs = live();
    // False without a live body, and also while Bullet merely wants to deactivate it.
    return bs && bs->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace hv
