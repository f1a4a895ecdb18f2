/*
 * Connects a collider component to the physics world's state. Enabling registers it, disabling or
 * destroying it removes it, and edits to trigger flag or center are reported through shapeChanged.
 * Edits and queries return early while state_ is null. The queries call sync() first and only then
 * read the simulation objects.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace hv {

Collider::~Collider() {
    if (state_)
        if (PhysicsWorld* w = physics()) worldState(*w).removeCollider(*this);
}

void Collider::onEnable() {
    worldState(PhysicsWorld::install(Engine::get())).addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = physics()) worldState(*w).removeCollider(*this);
}

void Collider::shapeChanged() {
    // The BoxCollider and CapsuleCollider constructors also get here, through setCenter; with a
    // null state_ an edit only stores its field.
    if (!state_) return;
    if (PhysicsWorld* w = physics()) worldState(*w).colliderChanged(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    // Read for every new contact point, so nothing else has to change.
    material_ = m;
}

void Collider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    if (PhysicsWorld* w = physics()) worldState(*w).sync();
    // state_ is tested again because sync() runs in between; a collider without a body gives
    // nullptr.
    return state_ && state_->body ? state_->body->rb : nullptr;
}

bool Collider::bounds(Vector3& min, Vector3& max) const {
    if (!state_) return false;
    PhysicsWorld* w = physics();
    if (!w) return false;
    worldState(*w).sync();
    const detail::ColliderState* cs = state_;
    if (!cs || !cs->shape) return false;
    btTransform t;
    // The pose comes from the collider's own object, from a body holding just this shape, or from
    // a compound body times the child's local pose: unrotated, a body at x = 10 with a child at x
    // = 2 gives 12.
    if (cs->object) {
        t = cs->object->getWorldTransform();
    } else if (cs->body && cs->body->single) {
        t = cs->body->body->getCenterOfMassTransform();
    } else if (cs->body && cs->childIndex >= 0) {
        t = cs->body->body->getCenterOfMassTransform() *
            cs->body->compound->getChildTransform(cs->childIndex);
    } else {
        return false;
    }
    btVector3 lo, hi;
    // The box is aligned to the world axes, so a rotated shape gets a larger one.
    cs->shape->getAabb(t, lo, hi);
    min = detail::toHv(lo);
    max = detail::toHv(hi);
    return true;
}

}  // namespace hv
