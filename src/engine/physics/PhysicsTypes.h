#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace hv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Layer masks: bit n selects layer n (mask 528 = layers 4 and 9).
namespace layers {
/// Every layer.
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
/// Layer 2 is the one queries skip unless a mask names it explicitly.
inline constexpr int kIgnoreRaycast = 2;
/// Every layer but kIgnoreRaycast: the default of queries.
inline constexpr uint32_t kDefaultRaycast = ~(1u << kIgnoreRaycast);
/// Mask of one layer (0–31); other values give 0.
constexpr uint32_t mask(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
}  // namespace layers

/// How addForce/addTorque interpret their vector.
enum class ForceMode {
    Force,           ///< newtons (mass-scaled), spread over the next step
    Acceleration,    ///< units/s² regardless of mass, over the next step
    Impulse,         ///< N·s, changes the velocity at once (torque: in world axes)
    VelocityChange,  ///< units/s added at once regardless of mass
};

/// Freeze flags of a Rigidbody (world axes), combined with |.
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

/// How two materials' values combine; when they differ the later entry wins.
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface of a collider.
struct PhysicMaterial {
    float friction = 0.6f;    ///< Coulomb coefficient (0 = ice)
    float bounciness = 0.0f;  ///< restitution, 0–1
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers {
    UseGlobal,  ///< PhysicsWorld::queriesHitTriggers() decides (default: yes)
    Ignore,
    Collide,
};

/// Result of a raycast or sphere cast. The pointers are valid inside the calling function only.
struct RaycastHit {
    Vector3 point;       ///< world contact point
    Vector3 normal;      ///< world surface normal, facing the query
    float distance = 0;  ///< along the ray from its origin (sphere casts: centre travel)
    Collider* collider = nullptr;
    /// Body the collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

/// One contact of a collision, seen from the object receiving the callback.
struct ContactPoint {
    Vector3 point;         ///< world position (on the other collider's surface)
    Vector3 normal;        ///< world, pointing from the other collider toward this one
    float separation = 0;  ///< negative while penetrating
};

/// What onCollisionEnter/Stay/Exit receive. Pointers are valid inside the callback only.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object (layer, tag)
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or nullptr
    Collider* thisCollider = nullptr;  ///< the collider of the receiving side
    /// The other side's velocity minus this side's, from before the step (units/s): for an
    /// impact, its length is the closing speed.
    Vector3 relativeVelocity;
    /// Total impulse the solver applied on this side during the step (N·s).
    Vector3 impulse;
    int contactCount = 0;  ///< 0 in exit callbacks
    std::array<ContactPoint, kMaxContacts> contacts{};

    Transform& transform() const;
};

}  // namespace hv
