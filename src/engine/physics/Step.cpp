/*
 * Advances the physics world by one step and carries poses both ways between transforms and
 * Bullet. Transform changes are pushed in, handlers run, Bullet simulates, and the results are
 * written back before contact pairs are collected and delivered. The pose cached in each body
 * links the two directions: pushPoses compares against it to notice transforms moved from outside,
 * and writeBack refreshes it so the simulation's own results do not look like such moves. Changes
 * of parent or scale on a collider are only flagged, through needsResolve and structureDirty.
 */
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace hv::detail {

namespace {

// Bullet damps by (1 - d)^dt; the engine we follow divides by (1 + drag·dt) each step.
float bulletDamping(float drag, float dt) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, 1.02^-50 is about
    // 0.37, so d is about 0.63, and one step then divides the velocity by 1.02.
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// The rotation is compared component by component with no tolerance, so q and -q count as
// different although they turn things the same way.
bool samePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

}  // namespace

void WorldState::step(float dt) {
    if (dt <= 0) return;
    sync();
    pushPoses(dt);
    runHandlers(dt);
    sync();  // handlers may have added or removed things
    // Taken after the handlers, so it includes velocities they set, and before the solver changes
    // them through contacts.
    for (auto& b : bodies)
        if (b->inWorld) b->preVelocity = toHv(b->body->getLinearVelocity());
    // One substep at most, with a fixed step equal to dt, makes Bullet advance by exactly dt and
    // carry no time over to the next call.
    world->stepSimulation(dt, 1, dt);
    ++steps;
    writeBack();
    collectPairs();
    deliver();
}

void WorldState::pushPoses(float dt) {
    for (auto& bp : bodies) {
        BodyState& bs = *bp;
        if (!bs.inWorld) continue;
        Rigidbody& rb = *bs.rb;
        Transform& t = rb.transform();
        btRigidBody& body = *bs.body;

        // Removing and adding the body again makes Bullet drop its existing pairs and filter them
        // anew. Group and mask of -1 have all bits set, so Bullet's default mask test excludes
        // nothing.
        if (int layer = rb.gameObject().layer(); layer != bs.layer) {
            bs.layer = layer;
            world->removeRigidBody(&body);
            world->addRigidBody(&body, -1, -1);
        }
        // Colliders moved or scaled relative to the body reshape it.
        for (ColliderState* cs : bs.solids) {
            if (cs->collider->transform().parent() != cs->parent) {
                cs->needsResolve = true;
                structureDirty = true;
                continue;
            }
            Vector3 rp, rs, wp, ws;
            Quaternion rr, wr;
            // For a collider in a body's solids, the cached position and rotation are relative to
            // the body, while the scale is the world scale. The loop over colliders further down
            // compares world poses instead.
            relativePose(cs->collider->transform(), t, rp, rr, rs);
            worldPose(cs->collider->transform(), wp, wr, ws);
            cs->layer = cs->collider->gameObject().layer();
            if (!samePose(rp, rr, cs->pos, cs->rot) || ws != cs->scale) {
                bs.needsRebuild = true;
                break;
            }
        }
        if (bs.needsRebuild) rebuildBody(bs);

        Vector3 P, S;
        Quaternion R;
        worldPose(t, P, R, S);
        if (bs.kinematicInWorld) {
            // A pending move target overrides the transform's own pose for this step. The
            // transform itself catches up in writeBack, which also clears the flags.
            if (bs.hasMovePos) P = bs.moveTargetPos;
            if (bs.hasMoveRot) R = bs.moveTargetRot;
            // Bullet derives the kinematic velocity from the last pose and this one.
            body.setWorldTransform(makeTransform(P + R * bs.com, R));
            bs.pos = P;
            bs.rot = R;
        } else if (!samePose(P, R, bs.pos, bs.rot)) {
            // The transform no longer matches the cache, so something outside the simulation moved
            // it and the body is teleported. Bullet's origin is the centre of mass: position (5,
            // 0, 0) with com (0, 1, 0) and no rotation becomes (5, 1, 0). Activation is needed
            // because Bullet does not simulate a sleeping body.
            body.setCenterOfMassTransform(makeTransform(P + R * bs.com, R));
            body.activate(true);
            world->updateSingleAabb(&body);
            bs.pos = P;
            bs.rot = R;
        }
        if (bs.appliedDt != dt || bs.appliedDrag != rb.drag() ||
            bs.appliedAngularDrag != rb.angularDrag()) {
            // The step length is part of the check because the converted damping depends on it as
            // well as on the drag.
            bs.appliedDt = dt;
            bs.appliedDrag = rb.drag();
            bs.appliedAngularDrag = rb.angularDrag();
            body.setDamping(bulletDamping(rb.drag(), dt), bulletDamping(rb.angularDrag(), dt));
        }
        const btVector3 w = body.getAngularVelocity();
        const float wMax = rb.maxAngularVelocity();
        // Scaling the whole vector keeps the spin axis: length 14 with a limit of 7 is multiplied
        // by 0.5. A limit of zero or less turns the clamp off.
        if (wMax > 0 && w.length2() > wMax * wMax) body.setAngularVelocity(w * (wMax / w.length()));
    }

    for (auto& cp : colliders) {
        ColliderState& cs = *cp;
        if (cs.collider->transform().parent() != cs.parent) {
            cs.needsResolve = true;
            structureDirty = true;
            continue;
        }
        if (!cs.object) continue;
        GameObject& g = cs.collider->gameObject();
        if (g.layer() != cs.layer) {
            cs.layer = g.layer();
            // Saved and forced back so that leaving and re-entering the world does not change
            // whether the object is active.
            int state = cs.object->getActivationState();
            world->removeCollisionObject(cs.object.get());
            world->addCollisionObject(cs.object.get(), -1, -1);
            cs.object->forceActivationState(state);
        }
        Vector3 p, s;
        Quaternion r;
        worldPose(cs.collider->transform(), p, r, s);
        if (samePose(p, r, cs.pos, cs.rot) && s == cs.scale) continue;
        if (s != cs.scale) {
            // A new scale needs a new shape, so the collider is only flagged and its cached pose
            // stays as it was.
            cs.needsResolve = true;
            structureDirty = true;
            continue;
        }
        cs.pos = p;
        cs.rot = r;
        cs.object->setWorldTransform(
            makeTransform(p + r * (Vector3::scale(cs.desc.center, s) + cs.shapeOffset), r));
        world->updateSingleAabb(cs.object.get());
        // Bodies asleep on a solid collider would otherwise stay hanging where they were when it
        // moves away. Triggers hold nothing up, so they are left out.
        if (!cs.body && !cs.trigger) wakeAround(*cs.object);
    }
}

void WorldState::runHandlers(float dt) {
    auto& reg = objectRegistry();
    // Handlers added meanwhile run from the next step on; removed ones are only marked.
    const size_t n = handlers.size();
    for (size_t i = 0; i < n; ++i) {
        // The handler is held by pointer, so this reference stays valid even if the call below
        // adds handlers and the vector reallocates.
        Handler& h = *handlers[i];
        auto* c = static_cast<Component*>(reg.resolve(h.owner));
        if (!c || c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        h.fn(dt);
    }
    // Erasing waits until the loop is done so that its indices stay right. Handlers of inactive
    // components were skipped above but are kept, and run again once their object is active.
    std::erase_if(handlers, [&reg](const std::unique_ptr<Handler>& h) {
        auto* c = static_cast<Component*>(reg.resolve(h->owner));
        return !c || c->isDestroyed();
    });
}

void WorldState::writeBack() {
    for (auto& bp : bodies) {
        BodyState& bs = *bp;
        if (!bs.inWorld) continue;
        Transform& t = bs.rb->transform();
        if (bs.kinematicInWorld) {
            // Without a move target the transform is the source of the pose, so there is nothing
            // to write back.
            if (!bs.hasMovePos && !bs.hasMoveRot) continue;
            if (bs.hasMovePos) t.setPosition(bs.moveTargetPos);
            if (bs.hasMoveRot) t.setRotation(bs.moveTargetRot);
            bs.hasMovePos = bs.hasMoveRot = false;
        } else {
            // A sleeping body has not moved, so its transform and cache still agree.
            if (!bs.body->isActive()) continue;
            const btTransform& x = bs.body->getCenterOfMassTransform();
            const btVector3 o = x.getOrigin();
            // Adding the components lets one test cover all three, as a single NaN or infinity
            // makes the sum non-finite.
            if (!std::isfinite(o.x() + o.y() + o.z()) ||
                !std::isfinite(bs.body->getLinearVelocity().length2())) {
                // A blown-up body goes back to its last good pose, at rest, instead of
                // spreading NaN through the transforms.
                bs.body->setCenterOfMassTransform(makeTransform(bs.pos + bs.rot * bs.com, bs.rot));
                bs.body->setLinearVelocity(btVector3(0, 0, 0));
                bs.body->setAngularVelocity(btVector3(0, 0, 0));
                bs.body->clearForces();
                bs.body->forceActivationState(ACTIVE_TAG);
                world->updateSingleAabb(bs.body.get());
                continue;
            }
            const Quaternion R = toHv(x.getRotation());
            t.setRotation(R);
            // Reverses the shift made in pushPoses: centre of mass (5, 1, 0) with com (0, 1, 0)
            // and no rotation gives (5, 0, 0).
            t.setPosition(toHv(x.getOrigin()) - R * bs.com);
        }
        Vector3 s;
        // The cache is read back from the transform instead of reusing the values just set.
        // Passing through a parent can round them, and the comparison in the next step would then
        // see a move that never happened.
        worldPose(t, bs.pos, bs.rot, s);
    }
}

}  // namespace hv::detail
