/*
 * Keeps the Bullet world in line with the engine's bodies and colliders. Adding or changing one
 * only sets flags, while removing one takes it out of Bullet at once. The rest waits for sync(),
 * which resolves colliders first (owner body and shape), then rebuilds the bodies that need it,
 * then re-adds everything if the layer matrix changed. Solids of a body become parts of its shape;
 * triggers and static colliders get Bullet objects of their own. User pointers lead from Bullet
 * objects back to Entry records, which the pair filter and the material callback rely on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace hv {

namespace detail {

namespace {

constexpr float kPlaceholderRadius = 0.05f;

// Who may pair with whom: the layer matrix, never two parts of one body, never two static
// things, and never two things that neither move nor sense (kinematic and static solids).
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(WorldState& w) : ws(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* e0 = static_cast<Entry*>(o0->getUserPointer());
        auto* e1 = static_cast<Entry*>(o1->getUserPointer());
        if (!e0 || !e1) return false;
        Side a = side(*e0), b = side(*e1);
        // A trigger carries its owner in body as well, so a body's own triggers do not sense its
        // own solids.
        if (a.body && a.body == b.body) return false;
        if (!ws.collides(a.layer, b.layer)) return false;
        // This holds for triggers too: a static trigger does not sense a static solid.
        if (!a.body && !b.body) return false;
        // A kinematic body against a static wall stops here, while a trigger on either side lets
        // the pair through.
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
        return true;
    }
    struct Side {
        const BodyState* body;
        int layer;
        bool trigger;
        bool dynamic;
    };
    static Side side(const Entry& e) {
        // isBody says which type the Entry really is, so it has to be tested before either
        // downcast.
        if (e.isBody) {
            auto& b = static_cast<const BodyState&>(e);
            return {&b, b.layer, false, !b.kinematicInWorld};
        }
        auto& c = static_cast<const ColliderState&>(e);
        return {c.body, c.layer, c.trigger, c.body && !c.body->kinematicInWorld};
    }
    WorldState& ws;
};

float combine(MaterialCombine mode, float a, float b) {
    switch (mode) {
        case MaterialCombine::Average:
            return (a + b) * 0.5f;
        case MaterialCombine::Minimum:
            return std::min(a, b);
        case MaterialCombine::Multiply:
            return a * b;
        case MaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a;
}

// Per-collider materials inside compound bodies: Bullet calls this for every new contact point.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    Collider* c0 = WorldState::colliderOf(w0->getCollisionObject(), index0);
    Collider* c1 = WorldState::colliderOf(w1->getCollisionObject(), index1);
    // Leaves the friction and restitution Bullet has already combined for this point.
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->material();
    const PhysicMaterial& m1 = c1->material();
    // The larger enum value wins, so the order of MaterialCombine matters. Friction 0.6 with
    // Average against 0.2 with Multiply uses Multiply and gives 0.12.
    cp.m_combinedFriction =
        combine(std::max(m0.frictionCombine, m1.frictionCombine), m0.friction, m1.friction);
    cp.m_combinedRestitution =
        combine(std::max(m0.bounceCombine, m1.bounceCombine), m0.bounciness, m1.bounciness);
    return true;
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // upcast() gives null for plain collision objects, so triggers and static colliders are
        // passed over.
        if (btRigidBody* b = btRigidBody::upcast(obj); b && !b->isStaticOrKinematicObject())
            b->activate(true);
        return true;
    }
};

}  // namespace

ColliderState::~ColliderState() = default;
BodyState::~BodyState() = default;

WorldState::WorldState(PhysicsWorld& o) : owner(o) {
    layerMatrix.fill(0xFFFFFFFFu);
    config.reset(new btDefaultCollisionConfiguration());
    dispatcher.reset(new btCollisionDispatcher(config.get()));
    broadphase.reset(new btDbvtBroadphase());
    solver.reset(new btSequentialImpulseConstraintSolver());
    world.reset(new btDiscreteDynamicsWorld(dispatcher.get(), broadphase.get(), solver.get(),
                                            config.get()));
    world->setGravity(toBt(gravity));
    // Sleeping and static objects keep their bounds; moved ones are refreshed one by one.
    world->setForceUpdateAllAabbs(false);
    filter.reset(new PairFilter(*this));
    // Bullet keeps only the raw pointer, so the filter must live as long as the world.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // This hook is one global for the whole process. Bullet calls it only for contacts where an
    // object has CF_CUSTOM_MATERIAL_CALLBACK set.
    gContactAddedCallback = &combineMaterials;
}

WorldState::~WorldState() {
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        // Components can outlive the world; a null state makes them count as out of it instead of
        // pointing at freed memory.
        c->collider->state_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->state_ = nullptr;
    }
    // Shapes go before the bodies that use them are gone is fine; the world must go first.
    world.reset();
}

BodyState* WorldState::stateOf(const Rigidbody& rb) {
    return rb.state_;
}

ColliderState* WorldState::stateOf(const Collider& c) {
    return c.state_;
}

Collider* WorldState::colliderOf(const btCollisionObject* obj, int childIndex) {
    auto* e = obj ? static_cast<Entry*>(obj->getUserPointer()) : nullptr;
    if (!e) return nullptr;
    if (!e->isBody) return static_cast<ColliderState*>(e)->collider;
    auto* b = static_cast<BodyState*>(e);
    if (b->single) return b->solids.empty() ? nullptr : b->solids[0]->collider;
    // The range test also covers the placeholder: it is child 0 while solids is empty, so it maps
    // to no collider.
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[childIndex]->collider;
}

void WorldState::addCollider(Collider& c) {
    if (c.state_) return;
    auto cs = std::make_unique<ColliderState>();
    cs->collider = &c;
    cs->id = c.objectId();
    // Bodies and colliders draw from the same counter. A collider that enters again gets a higher
    // serial, which also places it later in the pair order.
    cs->serial = nextSerial++;
    c.state_ = cs.get();
    colliders.push_back(std::move(cs));
    structureDirty = true;
}

void WorldState::removeCollider(Collider& c) {
    ColliderState* cs = c.state_;
    if (!cs) return;
    // Has to be read before detachCollider(), which clears cs->body. Triggers are not part of the
    // compound, so their removal needs no immediate rebuild.
    BodyState* ownerBody = cs->body && !cs->trigger ? cs->body : nullptr;
    detachCollider(*cs);
    purgePairs(cs->serial);
    c.state_ = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [cs](const std::unique_ptr<ColliderState>& p) { return p.get() == cs; });
    // Moved out of the list rather than erased in place, so the state and its shape live until the
    // function returns, after rebuildBody() has replaced the compound that still points at the
    // shape.
    std::unique_ptr<ColliderState> gone = std::move(*it);
    colliders.erase(it);
    // The compound may not keep a shape that is about to go.
    if (ownerBody) rebuildBody(*ownerBody);
}

void WorldState::colliderChanged(Collider& c) {
    if (!c.state_) return;
    // Only marked here, so several changes between two syncs cost one resolve.
    c.state_->needsResolve = true;
    c.state_->builtScale = {-1, -1, -1};
    structureDirty = true;
}

void WorldState::addBody(Rigidbody& rb) {
    if (rb.state_) return;
    auto bs = std::make_unique<BodyState>();
    bs->rb = &rb;
    bs->id = rb.objectId();
    bs->serial = nextSerial++;
    rb.state_ = bs.get();
    bodies.push_back(std::move(bs));
    // Colliders below may now have this body as their nearest one. Those without a state are
    // skipped, as they look for their owner when they enter.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->state_) c->state_->needsResolve = true;
    structureDirty = true;
}

void WorldState::removeBody(Rigidbody& rb) {
    BodyState* bs = rb.state_;
    if (!bs) return;
    if (bs->inWorld) {
        world->removeRigidBody(bs->body.get());
        // Uses the body's last shape and pose, so whatever rested on it wakes up and can fall.
        wakeAround(*bs->body);
    }
    // Its colliders stay in the world: they find a new owner (or turn static) at the next sync.
    auto release = [this](ColliderState* cs) {
        if (cs->object) {
            world->removeCollisionObject(cs->object.get());
            cs->object.reset();
        }
        // The BodyState is freed below, so each collider must let go of it here; otherwise the
        // next detachCollider() would follow a dead pointer.
        cs->body = nullptr;
        cs->childIndex = -1;
        cs->needsResolve = true;
    };
    for (ColliderState* cs : bs->solids)
        release(cs);
    for (ColliderState* cs : bs->triggers)
        release(cs);
    rb.state_ = nullptr;
    std::erase_if(bodies, [bs](const std::unique_ptr<BodyState>& p) { return p.get() == bs; });
    structureDirty = true;
}

void WorldState::bodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->needsRebuild = true;
    structureDirty = true;
}

void WorldState::sync() {
    if (!structureDirty) return;
    // Cleared before the work, so a change flagged while it runs is kept for the next sync instead
    // of being lost.
    structureDirty = false;
    // Colliders go first because resolving them changes the solids of bodies and sets
    // needsRebuild, which the next loop then handles.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->needsResolve) resolveCollider(*colliders[i]);
    for (auto& b : bodies)
        if (b->needsRebuild) rebuildBody(*b);
    if (refilter) readdAll();
}

void WorldState::detachCollider(ColliderState& cs) {
    if (cs.object) {
        world->removeCollisionObject(cs.object.get());
        if (!cs.trigger) wakeAround(*cs.object);
        cs.object.reset();
    }
    if (BodyState* b = cs.body) {
        // The body's shape still refers to this collider's shape, so the body stays out of the
        // world until rebuildBody() has made a new one.
        if (!cs.trigger && b->inWorld) {
            world->removeRigidBody(b->body.get());
            b->inWorld = false;
        }
        // A collider is in one list at most; erasing from the other does nothing.
        std::erase(b->solids, &cs);
        std::erase(b->triggers, &cs);
        b->needsRebuild = true;
        structureDirty = true;
    }
    cs.body = nullptr;
    cs.childIndex = -1;
}

void WorldState::resolveCollider(ColliderState& cs) {
    cs.needsResolve = false;
    // Must come before cs.trigger is read again: detachCollider() needs the old flag to know how
    // the collider was attached.
    detachCollider(cs);
    Collider& c = *cs.collider;
    BodyState* body = nullptr;
    // Starts at the collider's own object and stops at the first Rigidbody that has a state, so
    // one that is not registered is passed over in favour of a body further up.
    for (Transform* t = &c.transform(); t && !body; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->state_)
            body = rb->state_;
    cs.parent = c.transform().parent();
    // Starts from a blank description so no values of an earlier shape remain. The centre is
    // filled in after describe(), since it belongs to the base class.
    cs.desc = ShapeDesc{};
    c.describe(cs.desc);
    cs.desc.center = c.center();
    cs.trigger = c.isTrigger();
    cs.layer = c.gameObject().layer();
    Vector3 p, s;
    Quaternion r;
    worldPose(c.transform(), p, r, s);
    bool dynamic = body && !body->rb->isKinematic() && !cs.trigger;
    if (!buildShape(cs, s, dynamic)) return;  // nothing to collide with (e.g. an empty mesh)
    cs.body = body;
    // A solid only joins the list here; it reaches Bullet when rebuildBody() runs.
    if (body && !cs.trigger) {
        body->solids.push_back(&cs);
        body->needsRebuild = true;
        return;
    }
    if (body) body->triggers.push_back(&cs);
    addOwnObject(cs);
}

void WorldState::addOwnObject(ColliderState& cs) {
    auto* o = new btCollisionObject();
    cs.object.reset(o);
    o->setCollisionShape(cs.shape.get());
    // Cast to Entry first, because the readers turn the void pointer back into an Entry.
    o->setUserPointer(static_cast<Entry*>(&cs));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger on a body moves with it and so counts as kinematic; without a body the object is
    // static.
    flags |= cs.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (cs.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setFriction(cs.collider->material().friction);
    o->setRestitution(cs.collider->material().bounciness);
    Vector3 p, s;
    Quaternion r;
    worldPose(cs.collider->transform(), p, r, s);
    cs.pos = p;
    cs.rot = r;
    cs.scale = s;
    // The centre is scaled per axis, while shapeOffset is already scaled. With p.y = 1, scale 2,
    // centre.y = 0.5, no offset and no rotation, the shape sits at y = 2.
    o->setWorldTransform(
        makeTransform(p + r * (Vector3::scale(cs.desc.center, s) + cs.shapeOffset), r));
    // All group and mask bits are set, which leaves the choice of pairs to PairFilter.
    world->addCollisionObject(o, -1, -1);
    if (cs.body) {
        // The world refreshes the bounds of active objects only, so a trigger that follows a body
        // must stay active, while a static object can sleep.
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o->forceActivationState(ISLAND_SLEEPING);
        if (!cs.trigger) wakeAround(*o);
    }
}

void WorldState::rebuildBody(BodyState& bs) {
    bs.needsRebuild = false;
    // Out of the world first: shapes are rebuilt below, and Bullet may not meet a stale one.
    if (bs.inWorld) {
        world->removeRigidBody(bs.body.get());
        bs.inWorld = false;
    }
    Rigidbody& rb = *bs.rb;
    Transform& t = rb.transform();
    Vector3 P, S;
    Quaternion R;
    worldPose(t, P, R, S);
    const bool kinematic = rb.isKinematic();

    // Child poses in the object's frame (units, rotated with the object, not scaled).
    struct Child {
        btTransform local;
        float weight;
        Vector3 centre;
    };
    std::vector<Child> children;
    children.reserve(bs.solids.size());
    for (ColliderState* cs : bs.solids) {
        Vector3 rp, rs, wp, ws;
        Quaternion rr, wr;
        relativePose(cs->collider->transform(), t, rp, rr, rs);
        worldPose(cs->collider->transform(), wp, wr, ws);
        // A mesh is also rebuilt when the body switches between kinematic and dynamic, because a
        // dynamic body uses its convex hull.
        if (!cs->shape || ws != cs->builtScale ||
            (cs->desc.kind == ShapeKind::Mesh && cs->builtForDynamic != !kinematic))
            buildShape(*cs, ws, !kinematic);
        cs->pos = rp;
        cs->rot = rr;
        cs->scale = ws;
        // relativePose() leaves out the body's own scale, so S is applied to rp here. With S = 2,
        // rp.x = 1, a centre of 0.5, world scale 2 and no rotation, x becomes 2 + 1 = 3.
        Vector3 centre =
            Vector3::scale(S, rp) + rr * (Vector3::scale(cs->desc.center, ws) + cs->shapeOffset);
        btVector3 lo, hi;
        cs->shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // The volume of the bounding box serves as weight. The lower limit keeps flat shapes from
        // weighing nothing, which could make the division by total below a division by zero.
        float volume = std::max(1e-6f, float(ext.x() * ext.y() * ext.z()));
        children.push_back({makeTransform(centre, rr), volume, centre});
    }
    // Shapes that failed to build are left out.
    std::erase_if(bs.solids, [](ColliderState* cs) { return !cs->shape; });

    Vector3 com;
    if (rb.customCenterOfMass_) {
        com = rb.centerOfMass_;
    } else if (!children.empty()) {
        // Weighted mean of the centres: volume 1 at x = 0 and volume 3 at x = 4 put the centre of
        // mass at 12 / 4 = 3.
        float total = 0;
        for (const Child& c : children) {
            com += c.centre * c.weight;
            total += c.weight;
        }
        com = com / total;
    }

    BtPtr<btCompoundShape> compound(new btCompoundShape(true, int(children.size()) + 1));
    // Bullet takes a body's origin as its centre of mass, so the children move back by com and the
    // body's pose moves forward by it. With com.x = 3, a child at x = 4 sits at 1 in the compound.
    const btTransform shift(btQuaternion::getIdentity(), toBt(-com));
    for (size_t i = 0; i < children.size(); ++i) {
        // Child index and position in solids must stay equal, since contact lookups use Bullet's
        // index directly on solids.
        bs.solids[i]->childIndex = int(i);
        compound->addChildShape(shift * children[i].local, bs.solids[i]->shape.get());
    }
    if (children.empty()) {
        // Without any child the compound would have no extent from which to work out bounds and
        // inertia.
        if (!bs.placeholder) bs.placeholder.reset(new btSphereShape(kPlaceholderRadius));
        compound->addChildShape(btTransform::getIdentity(), bs.placeholder.get());
    }

    // One convex collider at the centre of mass is used as it is: exact inertia, and Bullet's
    // swept-sphere CCD only runs for convex bodies.
    bs.single = children.size() == 1 && bs.solids[0]->shape->isConvex() &&
                compound->getChildTransform(0).getOrigin().length2() < 1e-12f &&
                compound->getChildTransform(0).getBasis() == btMatrix3x3::getIdentity();
    btCollisionShape* shape = bs.single ? bs.solids[0]->shape.get() : compound.get();

    btVector3 inertia(0, 0, 0);
    // Bullet expects zero mass for bodies that forces do not move.
    float mass = kinematic ? 0.f : rb.mass();
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);

    // com is already in world units, so it is rotated but not scaled.
    const btTransform pose = makeTransform(P + R * com, R);
    if (!bs.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        bs.body.reset(new btRigidBody(ci));
        bs.body->setUserPointer(static_cast<Entry*>(&bs));
        bs.body->setCenterOfMassTransform(pose);
        // Velocities set before the Bullet body existed are handed over once. Later rebuilds reuse
        // the same btRigidBody, which keeps its current velocities.
        bs.body->setLinearVelocity(toBt(rb.pendingVelocity_));
        bs.body->setAngularVelocity(toBt(rb.pendingAngularVelocity_));
    } else {
        bs.body->setCollisionShape(shape);
        bs.body->setMassProps(mass, inertia);
        bs.body->setCenterOfMassTransform(pose);
    }
    // The old compound is freed by this assignment, so it has to follow setCollisionShape(), which
    // stops the body from using it.
    bs.compound = std::move(compound);
    btRigidBody& body = *bs.body;
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    const uint32_t c = rb.constraints();
    namespace RC = RigidbodyConstraints;
    // A factor of 0 cancels what forces and impulses would add along that world axis.
    body.setLinearFactor(btVector3((c & RC::FreezePositionX) ? 0 : 1,
                                   (c & RC::FreezePositionY) ? 0 : 1,
                                   (c & RC::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & RC::FreezeRotationX) ? 0 : 1,
                                    (c & RC::FreezeRotationY) ? 0 : 1,
                                    (c & RC::FreezeRotationZ) ? 0 : 1));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        // addRigidBody() gives a dynamic body the world's gravity unless this flag is set, so it
        // must be in place before the body is added below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setSleepingThresholds(0.05f, 0.05f);
    // Fast small bodies sweep a sphere through each step instead of tunnelling through walls.
    {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        // Bounds of 1 x 0.2 x 1 give a threshold of 0.1 and a radius of 0.08: the sweep starts
        // when the body moves more than 0.1 in a step. A threshold of 0 turns it off for kinematic
        // bodies.
        body.setCcdMotionThreshold(kinematic ? 0.f : smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    body.setFriction(0.6f);
    bs.com = com;
    bs.pos = P;
    bs.rot = R;
    bs.layer = rb.gameObject().layer();
    // Layer and kinematic state must be up to date before addRigidBody(), because PairFilter may
    // read them during that call.
    bs.kinematicInWorld = kinematic;
    bs.appliedDt = -1;
    world->addRigidBody(&body, -1, -1);
    bs.inWorld = true;
    if (kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

// Bullet asks the filter when a pair forms, not again while it lasts. Taking objects out and back
// in drops the old pairs and has each one judged by the new layer matrix.
void WorldState::readdAll() {
    refilter = false;
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        world->removeRigidBody(b->body.get());
        world->addRigidBody(b->body.get(), -1, -1);
    }
    for (auto& c : colliders) {
        if (!c->object) continue;
        // Carried over so that static objects stay asleep and triggers on bodies stay active.
        int state = c->object->getActivationState();
        world->removeCollisionObject(c->object.get());
        world->addCollisionObject(c->object.get(), -1, -1);
        c->object->forceActivationState(state);
    }
}

void WorldState::wakeAround(const btCollisionObject& obj) {
    if (!obj.getCollisionShape()) return;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    // Reaches neighbours that rest with a small gap: a box whose top is at y = 1 also wakes bodies
    // up to y = 1.05.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeCallback cb;
    broadphase->aabbTest(lo - pad, hi + pad, cb);
}

btRigidBody* bulletBody(Rigidbody& rb) {
    BodyState* bs = WorldState::stateOf(rb);
    if (!bs) return nullptr;
    // Applies pending changes first, so the caller gets a body with its current shape and mass.
    // The same btRigidBody is kept across rebuilds until removeBody() frees it.
    if (PhysicsWorld* w = physics()) worldState(*w).sync();
    bs = WorldState::stateOf(rb);
    return bs && bs->inWorld ? bs->body.get() : nullptr;
}

}  // namespace detail

detail::WorldState& worldState(PhysicsWorld& w) {
    return *w.s_;
}

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<detail::WorldState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    // Calling it again returns the world already installed.
    if (PhysicsWorld* w = engine.subsystem<PhysicsWorld>()) return *w;
    return engine.addSubsystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* physics() {
    return Engine::exists() ? Engine::get().subsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::fixedStep(float dt) {
    s_->step(dt);
}

void PhysicsWorld::sceneUnloaded() {
    // Everything the old scene owned has left through onDisable; drop what no longer resolves.
    auto& reg = objectRegistry();
    std::erase_if(s_->handlers, [&reg](const std::unique_ptr<detail::WorldState::Handler>& h) {
        return reg.resolve(h->owner) == nullptr;
    });
    // Pairs are dropped without an exit event. Reading the ids relies on purgePairs() having
    // removed the records of colliders whose state is already freed.
    std::erase_if(s_->previous, [&reg](const detail::PairRecord& p) {
        return reg.resolve(p.a->id) == nullptr || reg.resolve(p.b->id) == nullptr;
    });
    s_->events.clear();
    s_->current.clear();
}

Vector3 PhysicsWorld::gravity() const {
    return s_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    s_->gravity = g;
    s_->world->setGravity(detail::toBt(g));
    // Bullet's own setGravity() skips sleeping bodies and does not know those currently out of the
    // world, so each one is set here and woken to respond.
    for (auto& b : s_->bodies)
        if (b->body && b->rb->useGravity()) {
            b->body->setGravity(detail::toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Leaving early when nothing changes avoids re-adding every object at the next sync.
    if (layerCollision(a, b) == collide) return;
    // Both rows are written because collides() reads just one of them. Turning off layers 4 and 9
    // clears bit 9 of row 4 and bit 4 of row 9.
    auto set = [this, collide](int x, int y) {
        if (collide)
            s_->layerMatrix[x] |= 1u << y;
        else
            s_->layerMatrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    s_->refilter = true;
    s_->structureDirty = true;
}

bool PhysicsWorld::layerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return s_->collides(a, b);
}

bool PhysicsWorld::queriesHitTriggers() const {
    return s_->queriesHitTriggers;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    s_->queriesHitTriggers = hit;
}

void PhysicsWorld::addPreStepHandler(const Component& owner, StepHandler handler) {
    // Each handler has its own allocation, so one that registers another while running is not
    // moved when the vector grows.
    s_->handlers.push_back(std::make_unique<detail::WorldState::Handler>(
        detail::WorldState::Handler{owner.objectId(), std::move(handler)}));
}

void PhysicsWorld::removePreStepHandlers(const Component& owner) {
    // Marked, not erased: the handler may be the one running now.
    for (auto& h : s_->handlers)
        if (h->owner == owner.objectId()) h->owner = {};
}

// Hashes the exact bits of pose and velocity, body by body in list order, so the tiniest
// difference or another order of adding bodies changes the result. It does not sync: bodies
// waiting to be rebuilt outside the world are left out.
uint64_t PhysicsWorld::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order.
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (auto& b : s_->bodies) {
        if (!b->inWorld) continue;
        const btTransform& t = b->body->getCenterOfMassTransform();
        const btQuaternion q = t.getRotation();
        const btVector3 v = b->body->getLinearVelocity(), w = b->body->getAngularVelocity();
        for (float f : {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(),
                        q.z(), q.w(), v.x(), v.y(), v.z(), w.x(), w.y(), w.z()})
            mix(f);
    }
    return h;
}

int PhysicsWorld::bodyCount() const {
    // Syncs first, so bodies added since the last step are counted.
    s_->sync();
    int n = 0;
    for (auto& b : s_->bodies)
        n += b->inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::colliderCount() const {
    s_->sync();
    int n = 0;
    // Counts colliders that have their own Bullet object or a place in a compound; one whose shape
    // could not be built has neither.
    for (auto& c : s_->colliders)
        n += (c->object || c->childIndex >= 0) ? 1 : 0;
    return n;
}

long PhysicsWorld::stepCount() const {
    return s_->steps;
}

}  // namespace hv
