/*
 * Answers ray, sphere sweep and sphere overlap queries against the simulated colliders. Each query
 * syncs the world state before reading it, rejects unusable input, and gathers results in a
 * callback holding a QueryFilter, which is asked once per Bullet object and again per collider.
 * Rays take candidates from the broadphase, then meet boxes and spheres with exact math and other
 * shapes through Bullet; sweeps and overlaps run wholly in Bullet. Ray and sweep hits are
 * fractions of the segment until the public method scales them to distances.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace hv {

namespace detail {
namespace {

// Rays longer than this are cut: Bullet's broadphase dislikes infinite segments.
constexpr float kMaxQueryDistance = 1e5f;

// Filters in two stages. objectMayHit drops whole Bullet objects before any shape is tested;
// accept decides per collider once the child index is known, and is the only place the layer mask
// is applied.
struct QueryFilter {
    uint32_t mask;
    bool triggers;
    const BodyState* ignore;

    bool objectMayHit(const btCollisionObject* obj) const {
        auto* e = static_cast<const Entry*>(obj->getUserPointer());
        if (!e) return false;
        // For a body only its identity is checked here; layer and trigger flag belong to single
        // colliders and wait for accept.
        if (e->isBody) return static_cast<const BodyState*>(e) != ignore;
        auto* c = static_cast<const ColliderState*>(e);
        // A collider that is its own Bullet object can still belong to a body, so ignoring that
        // body has to drop it here too.
        return (!ignore || c->body != ignore) && (triggers || !c->trigger);
    }
    // The collider hit, or nullptr when the filter rejects it.
    Collider* accept(const btCollisionObject* obj, int childIndex) const {
        Collider* c = WorldState::colliderOf(obj, childIndex);
        if (!c) return nullptr;
        if (!(mask & layers::mask(c->gameObject().layer()))) return nullptr;
        if (!triggers && c->isTrigger()) return nullptr;
        return c;
    }
};

// -1 means no child: Bullet passes no shape info for a plain convex shape.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Collects ray hits in one of two modes: only the closest, or all of them in the order they are
// found.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, bool all) : filter(f), collectAll(all) {
        // The default sub-simplex cast drifts by tenths of a unit on large boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet gives compound children their index; meshes give a triangle, ignored here.
        auto* e = static_cast<const Entry*>(r.m_collisionObject->getUserPointer());
        int child = e && e->isBody ? childIndexOf(r.m_localShapeInfo) : -1;
        Collider* c = filter.accept(r.m_collisionObject, child);
        // Returning the unchanged fraction keeps a rejected collider from hiding an accepted one
        // behind it.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, toHv(n.normalized()), c};
        if (collectAll) {
            // The closest fraction is left alone in this mode, so a near hit does not cut off
            // farther ones that are found later.
            hits.push_back(h);
            return m_closestHitFraction;
        }
        // Lowering the fraction makes later tests drop farther hits, so the last one stored is the
        // nearest. With hits at 0.6, 0.3 and 0.5 in that order, 0.3 replaces 0.6 and 0.5 is never
        // reported.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = h;  // closest-only queries do not allocate
        found = true;
        return r.m_hitFraction;
    }
    struct Hit {
        float fraction;
        Vector3 normal;
        Collider* collider;
    };
    QueryFilter filter;
    bool collectAll;
    std::vector<Hit> hits;  // raycastAll only
    Hit best{};
    bool found = false;
};

// Keeps the nearest hit of a sphere sweep, shrinking the fraction as the closest-only mode of
// RayCallback does.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        auto* e = static_cast<const Entry*>(r.m_hitCollisionObject->getUserPointer());
        int child = e && e->isBody ? childIndexOf(r.m_localShapeInfo) : -1;
        Collider* c = filter.accept(r.m_hitCollisionObject, child);
        // A sphere that starts inside something does not report it.
        if (!c || r.m_hitFraction <= 0) return m_closestHitFraction;
        // Must come after the check above: a starting overlap has fraction 0, and storing that
        // would shut out every real hit further along.
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        normal = toHv(n.normalized());
        point = toHv(r.m_hitPointLocal);
        collider = c;
        return r.m_hitFraction;
    }
    QueryFilter filter;
    // Stays null until a hit is accepted; sphereCast reads it as its hit flag.
    Collider* collider = nullptr;
    Vector3 normal;
    Vector3 point;
};

// Gathers the distinct colliders that touch the query object. Bullet reports contact points, not
// objects, so one collider can arrive several times.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points of shapes that are close but still apart; a positive distance
        // is such a gap. Exact touching, at 0, counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The query object can be on either side of the pair, so the other side and its child
        // index are chosen by comparing pointers.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other =
            firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* e = static_cast<const Entry*>(other->getUserPointer());
        int child = e && e->isBody ? (firstIsQuery ? i1 : i0) : -1;
        if (Collider* c = filter.accept(other, child))
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<Collider*> found;
};

// Bullet's convex casts lose whole tenths of a unit on large boxes (ground slabs, road
// decks), and wheel rays start just above them; boxes and spheres are therefore met exactly
// here, everything else through Bullet per shape.
struct RayCandidates : btBroadphaseRayCallback {
    // Fills in what the broadphase needs for its box tests: inverse direction, signs and length. A
    // zero component gets a huge inverse in place of a division by zero.
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<btCollisionObject*>& o)
        : out(o) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        // As dir has unit length, this is the segment's length: from (0, 0, 0) to (0, -10, 0)
        // gives 10.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Only collects; the shapes are tested by castRay after the tree walk has ended.
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*>& out;
};

// Entry fraction of the segment from `o` to `o + d` into the box, or false (also when `o` is
// inside). `n` is the outward normal of the face entered, in box space.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, float& t, btVector3& n) {
    // Clips the segment against the three pairs of faces; tmin is the latest entry, tmax the
    // earliest exit. From (0, 3, 0) with d = (0, -4, 0) and half extents of 1, y gives 1 and 0.5,
    // swapped to 0.5 and 1, so t = 0.5 and n = (0, 1, 0).
    float tmin = 0, tmax = 1;
    int axis = -1;
    float sign = 0;
    for (int k = 0; k < 3; ++k) {
        // A segment parallel to these faces never crosses them: it misses if it starts outside
        // them, otherwise this axis sets no limit. It also avoids dividing by nearly zero.
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < -half[k] || o[k] > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - o[k]) / d[k], t2 = (half[k] - o[k]) / d[k];
        // Entry is through the low face, normal -1, unless the swap shows that the high face comes
        // first.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = k;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // No entry above 0 was found on any axis, so the start is inside the box or on its surface,
    // which counts as no hit.
    if (axis < 0) return false;
    t = tmin;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

// Solves a*t² + 2*b*t + cc = 0 for the smaller root, the entry point. With m = (0, 3, 0), d = (0,
// -4, 0) and r = 1: cc = 8, a = 16, b = -12, disc = 16, so t = (12 - 4) / 16 = 0.5.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t,
               btVector3& n) {
    const btVector3 m = o - c;
    const float cc = m.dot(m) - r * r;
    if (cc <= 0) return false;  // starts inside
    const float a = d.dot(d), b = m.dot(d);
    const float disc = b * b - a * cc;
    // Misses are a segment without length, one that does not approach the centre (b >= 0), and one
    // whose line passes the sphere by (disc < 0).
    if (a <= 0 || b >= 0 || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
    n = (m + d * t) / r;
    return true;
}

// Tags Bullet's per-shape results with the compound child they came from.
struct ChildTagger : btCollisionWorld::RayResultCallback {
    // Bullet reads the fraction and flags from the callback it is given, so both are copied;
    // otherwise the cutoff so far and the GJK flag would be lost for compound children.
    ChildTagger(btCollisionWorld::RayResultCallback& u, int child) : user(u), index(child) {
        m_closestHitFraction = u.m_closestHitFraction;
        m_flags = u.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info{-1, index};
        // Replaces whatever info Bullet supplied. It points to a local, so the user callback may
        // read it only during the call.
        r.m_localShapeInfo = &info;
        const btScalar f = user.addSingleResult(r, normalInWorld);
        // Takes over the new cutoff so that the rest of this shape's test prunes against it too.
        m_closestHitFraction = user.m_closestHitFraction;
        return f;
    }
    btCollisionWorld::RayResultCallback& user;
    int index;
};

// Tests one shape at its world pose and reports to cb. `child` is the compound index, or -1 for an
// object that is not a compound.
void rayShape(const btTransform& from, const btTransform& to, btCollisionObject* obj,
              const btCollisionShape* shape, const btTransform& pose, int child,
              btCollisionWorld::RayResultCallback& cb) {
    const int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
        float t;
        btVector3 n;
        bool hit;
        if (type == BOX_SHAPE_PROXYTYPE) {
            const btTransform inv = pose.inverse();
            const btVector3 o = inv(from.getOrigin());
            // The segment is moved into the box's frame. A rigid transform keeps the fraction, so
            // t needs no conversion, but the normal must be rotated back to world space.
            hit = rayBox(o, inv(to.getOrigin()) - o,
                         static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
            n = pose.getBasis() * n;
        } else {
            hit = raySphere(from.getOrigin(), to.getOrigin() - from.getOrigin(), pose.getOrigin(),
                            static_cast<const btSphereShape*>(shape)->getRadius(), t, n);
        }
        // The exact tests know nothing of earlier hits, so the cutoff is applied here.
        if (!hit || t > cb.m_closestHitFraction) return;
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult r(obj, &info, n, t);
        cb.addSingleResult(r, true);
        return;
    }
    if (child >= 0) {
        ChildTagger tagger(cb, child);
        btCollisionWorld::rayTestSingle(from, to, obj, shape, pose, tagger);
    } else {
        btCollisionWorld::rayTestSingle(from, to, obj, shape, pose, cb);
    }
}

void castRay(WorldState& ws, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
    // The list lives in WorldState so its capacity is reused between rays. A callback must not
    // start another ray on the same world, as that would clear the list during the loop.
    std::vector<btCollisionObject*>& objects = ws.rayCandidates;
    objects.clear();
    RayCandidates candidates(from, to, objects);
    ws.broadphase->rayTest(from, to, candidates);
    const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    for (btCollisionObject* obj : objects) {
        // RayCandidates takes every proxy it is offered, so the object filter has to be asked
        // here.
        if (!cb.needsCollision(obj->getBroadphaseHandle())) continue;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        // Children are tested one by one so that boxes and spheres within a compound also get the
        // exact math, and each hit carries its child index.
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                rayShape(a, b, obj, compound->getChildShape(i),
                         pose * compound->getChildTransform(i), i, cb);
        } else {
            rayShape(a, b, obj, shape, pose, -1, cb);
        }
    }
}

// Prepares the ray and shortens maxDistance in place; callers must scale fractions by the
// shortened value. An infinite distance becomes 100000, so a fraction of 0.0005 is 50 units.
bool usable(const Vector3& dir, float& maxDistance, Vector3& unit) {
    unit = dir.normalized();
    // The negated comparison rejects NaN as well as zero and negative distances.
    if (unit.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

}  // namespace
}  // namespace detail

namespace {

bool hitTriggers(const detail::WorldState& s, QueryTriggers q) {
    return q == QueryTriggers::UseGlobal ? s.queriesHitTriggers : q == QueryTriggers::Collide;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Prefers the body's transform, so a collider on a child object leads to the object that moves.
// Needs a hit whose collider is set.
Transform& RaycastHit::transform() const {
    Rigidbody* rb = rigidbody();
    return rb ? rb->transform() : collider->transform();
}

Transform& Collision::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    return raycastIgnoring(nullptr, origin, dir, maxDistance, layerMask, hit, triggers);
}

bool PhysicsWorld::raycastIgnoring(const Rigidbody* ignore, const Vector3& origin,
                                   const Vector3& dir, float maxDistance, uint32_t layerMask,
                                   RaycastHit& hit, QueryTriggers triggers) {
    using namespace detail;
    // Has to precede the cast, or colliders added since the last step would be missed.
    s_->sync();
    Vector3 unit;
    if (!usable(dir, maxDistance, unit)) return false;
    const BodyState* skip = ignore ? WorldState::stateOf(*ignore) : nullptr;
    RayCallback cb({layerMask, hitTriggers(*s_, triggers), skip}, false);
    const Vector3 to = origin + unit * maxDistance;
    castRay(*s_, toBt(origin), toBt(to), cb);
    if (!cb.found) return false;
    const auto& h = cb.best;
    // The ray was built with the shortened maxDistance, so the fraction scales by the same value:
    // 0.25 of 20 is 5. `hit` is written only on success.
    hit.distance = h.fraction * maxDistance;
    hit.point = origin + unit * hit.distance;
    hit.normal = h.normal;
    hit.collider = h.collider;
    return true;
}

int PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                             uint32_t layerMask, std::vector<RaycastHit>& out,
                             QueryTriggers triggers) {
    using namespace detail;
    out.clear();
    s_->sync();
    Vector3 unit;
    if (!usable(dir, maxDistance, unit)) return 0;
    RayCallback cb({layerMask, hitTriggers(*s_, triggers), nullptr}, true);
    castRay(*s_, toBt(origin), toBt(origin + unit * maxDistance), cb);
    // Hits arrive in candidate order, not by distance. The stable sort leaves equal fractions in
    // the order they were found.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
                         return a.fraction < b.fraction;
                     });
    for (const auto& h : cb.hits) {
        float d = h.fraction * maxDistance;
        out.push_back({origin + unit * d, h.normal, d, h.collider});
    }
    return static_cast<int>(out.size());
}

bool PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& dir,
                              float maxDistance, uint32_t layerMask, RaycastHit& hit,
                              QueryTriggers triggers) {
    using namespace detail;
    s_->sync();
    Vector3 unit;
    if (!usable(dir, maxDistance, unit) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    SweepCallback cb({layerMask, hitTriggers(*s_, triggers), nullptr});
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + unit * maxDistance));
    s_->world->convexSweepTest(&sphere, from, to, cb, 0.f);
    if (!cb.collider) return false;
    // The fraction runs along the path of the sphere's centre, so this is the centre's travel and
    // not the distance from origin to hit.point.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = cb.point;
    hit.normal = cb.normal;
    hit.collider = cb.collider;
    return true;
}

int PhysicsWorld::overlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                std::vector<Collider*>& out, QueryTriggers triggers) {
    using namespace detail;
    out.clear();
    s_->sync();
    if (!(radius > 0)) return 0;
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; it and its shape need to last only for
    // the contactTest call.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb({layerMask, hitTriggers(*s_, triggers), nullptr}, &query);
    s_->world->contactTest(&query, cb);
    out = std::move(cb.found);
    return static_cast<int>(out.size());
}

}  // namespace hv
