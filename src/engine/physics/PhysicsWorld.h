#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/physics/PhysicsTypes.h"

namespace hv {

class Component;
class Engine;

namespace detail {
struct WorldState;
}

/// The rigid-body simulation of the engine context (Bullet underneath). Each fixed step: poses
/// that code changed and kinematic targets go in, one step of exactly dt runs, dynamic poses come
/// back to the transforms, then the trigger and collision callbacks of that step are delivered.
/// Queries see the state of the last step plus colliders added since.
class PhysicsWorld : public Subsystem {
public:
    /// An empty world; use install() to give one to an engine.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world, added on first use. The engine owns it.
    static PhysicsWorld& install(Engine& engine);

    /// One simulation step of `dt` seconds with its callbacks (engine hook).
    void fixedStep(float dt) override;
    /// Drops contact history and handlers of what the old scene destroyed (engine hook).
    void sceneUnloaded() override;

    /// World gravity (units/s²).
    Vector3 gravity() const;
    /// World gravity (units/s²); default (0, -9.81, 0).
    void setGravity(const Vector3& g);

    /// Whether layers a and b (0–31) collide and report contacts; both orders at once.
    void setLayerCollision(int a, int b, bool collide);
    /// True when layers a and b collide (false for layers outside 0–31).
    bool layerCollision(int a, int b) const;

    /// Default for queries given QueryTriggers::UseGlobal (true: triggers are hit).
    bool queriesHitTriggers() const;
    /// Sets the default used by QueryTriggers::UseGlobal.
    void setQueriesHitTriggers(bool hit);

    /// Closest hit along `dir` (any length) within maxDistance, among colliders whose layer is in
    /// `layerMask`. Rays starting inside a convex collider do not hit it.
    bool raycast(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = layers::kDefaultRaycast,
                 QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return raycast(origin, dir, maxDistance, layerMask, hit, triggers);
    }
    /// As raycast, skipping every collider of `ignore` (a car's own wheels use this).
    bool raycastIgnoring(const Rigidbody* ignore, const Vector3& origin, const Vector3& dir,
                         float maxDistance, uint32_t layerMask, RaycastHit& hit,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every hit along the ray, nearest first; returns their number. `out` is cleared first.
    int raycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& out, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Sweeps a sphere of `radius` from origin along dir; hit.distance is how far its centre
    /// travelled. Colliders the sphere starts in are not reported.
    bool sphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                    uint32_t layerMask, RaycastHit& hit,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Colliders overlapping the sphere, in a stable order; returns their number. `out` is
    /// cleared first; the pointers are valid inside the calling function only.
    int overlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                      std::vector<Collider*>& out,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Called right before each simulation step, after every FixedUpdate, while `owner` lives
    /// and its object is active (vehicles apply their wheel forces here). In order of adding.
    using StepHandler = std::function<void(float dt)>;
    void addPreStepHandler(const Component& owner, StepHandler handler);
    void removePreStepHandlers(const Component& owner);

    /// Hash of every body's pose and velocity bits, for determinism checks.
    uint64_t stateHash() const;
    /// Bodies and colliders currently in the simulation.
    int bodyCount() const;
    int colliderCount() const;
    /// Steps run so far.
    long stepCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend detail::WorldState& worldState(PhysicsWorld&);
    std::unique_ptr<detail::WorldState> s_;
};

/// The current engine's physics world, or nullptr when none was installed.
PhysicsWorld* physics();

}  // namespace hv
