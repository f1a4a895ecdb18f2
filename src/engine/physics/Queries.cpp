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

struct QueryFilter {
    uint32_t mask;
    bool triggers;
    const BodyState* ignore;

    bool objectMayHit(const btCollisionObject* obj) const {
        auto* e = static_cast<const Entry*>(obj->getUserPointer());
        if (!e) return false;
        if (e->isBody) return static_cast<const BodyState*>(e) != ignore;
        auto* c = static_cast<const ColliderState*>(e);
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

int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, bool all) : filter(f), collectAll(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet gives compound children their index; meshes give a triangle, ignored here.
        auto* e = static_cast<const Entry*>(r.m_collisionObject->getUserPointer());
        int child = e && e->isBody ? childIndexOf(r.m_localShapeInfo) : -1;
        Collider* c = filter.accept(r.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, toHv(n.normalized()), c};
        if (collectAll) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.clear();
        hits.push_back(h);
        return r.m_hitFraction;
    }
    struct Hit {
        float fraction;
        Vector3 normal;
        Collider* collider;
    };
    QueryFilter filter;
    bool collectAll;
    std::vector<Hit> hits;
};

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
    Collider* collider = nullptr;
    Vector3 normal;
    Vector3 point;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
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

bool usable(const Vector3& dir, float& maxDistance, Vector3& unit) {
    unit = dir.normalized();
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
    s_->sync();
    Vector3 unit;
    if (!usable(dir, maxDistance, unit)) return false;
    const BodyState* skip = ignore ? WorldState::stateOf(*ignore) : nullptr;
    RayCallback cb({layerMask, hitTriggers(*s_, triggers), skip}, false);
    const Vector3 to = origin + unit * maxDistance;
    s_->world->rayTest(toBt(origin), toBt(to), cb);
    if (cb.hits.empty()) return false;
    const auto& h = cb.hits.front();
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
    s_->world->rayTest(toBt(origin), toBt(origin + unit * maxDistance), cb);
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
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb({layerMask, hitTriggers(*s_, triggers), nullptr}, &query);
    s_->world->contactTest(&query, cb);
    out = std::move(cb.found);
    return static_cast<int>(out.size());
}

}  // namespace hv
