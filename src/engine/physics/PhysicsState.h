#pragma once

// Private to the physics module (and included only by its .cpp files): the bookkeeping behind
// bodies and colliders. Bullet types appear as forward declarations only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btStridingMeshInterface;
class btTransform;
class btVector3;

namespace hv {
class Collider;
class Rigidbody;
class Transform;
}  // namespace hv

namespace hv::detail {

/// Deletes Bullet objects where their types are complete (one .cpp instantiates it).
struct BulletDelete {
    template <class T>
    void operator()(T* p) const;
};
template <class T>
using BtPtr = std::unique_ptr<T, BulletDelete>;

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh, Heightfield };

/// What a collider asks for, in local units before scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    Vector3 center;
    Vector3 size;  // box: full extents
    float radius = 0;
    float height = 0;  // capsule: full length
    int axis = 1;      // capsule
    bool convex = false;
    std::shared_ptr<const CollisionMesh> mesh;
    std::shared_ptr<const Heightfield> field;
};

struct BodyState;

/// Common head of what a Bullet object's user pointer names.
struct Entry {
    explicit Entry(bool body) : isBody(body) {}
    bool isBody;
};

/// A collider in the world: a child of its body's compound shape, or its own Bullet object
/// (static colliders and all triggers).
struct ColliderState : Entry {
    ColliderState() : Entry(false) {}
    ~ColliderState();

    Collider* collider = nullptr;
    ObjectId id;
    uint32_t serial = 0;
    BodyState* body = nullptr;  // owner, nullptr when static
    int childIndex = -1;        // in the owner's compound, -1 for an own object
    int layer = 0;
    bool trigger = false;
    bool needsResolve = true;  // owner body and shape to be (re)decided at the next sync
    const Transform* parent =
        nullptr;  // the parent at that time: a re-parented collider resolves again

    ShapeDesc desc;
    BtPtr<btCollisionShape> shape;
    BtPtr<btStridingMeshInterface> meshInterface;
    BtPtr<btCollisionObject> object;  // own Bullet object, when not a compound child
    Vector3 shapeOffset;              // extra offset of the Bullet shape (scaled, collider axes)
    Vector3 builtScale{-1, -1, -1};   // lossyScale the shape was built for
    bool builtForDynamic = false;

    // Last pose pushed to Bullet: world pose for own objects, pose relative to the body's object
    // for compound children.
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

/// A Rigidbody in the world.
struct BodyState : Entry {
    BodyState() : Entry(true) {}
    ~BodyState();

    Rigidbody* rb = nullptr;
    ObjectId id;
    uint32_t serial = 0;
    BtPtr<btCompoundShape> compound;
    BtPtr<btCollisionShape> placeholder;  // stands in while the body has no solid collider
    BtPtr<btRigidBody> body;
    std::vector<ColliderState*> solids;    // compound children, by child index
    std::vector<ColliderState*> triggers;  // own objects that follow the body
    Vector3 com;                           // body frame origin in the object's local frame
    Vector3 pos;                           // object pose as last synced with Bullet
    Quaternion rot;
    Vector3 preVelocity;  // before the current step
    Vector3 moveTargetPos;
    Quaternion moveTargetRot;
    bool hasMovePos = false;
    bool hasMoveRot = false;
    int layer = 0;
    bool inWorld = false;
    bool kinematicInWorld = false;
    bool needsRebuild = true;  // compound, mass and centre of mass
    bool single = false;       // uses its one collider's shape directly, not the compound
    float appliedDt = -1;
    float appliedDrag = -1;
    float appliedAngularDrag = -1;
};

struct PairContact {
    Vector3 point;
    Vector3 normal;  // from b toward a
    float separation = 0;
};

/// Two colliders touching at the end of a step; a has the lower serial.
struct PairRecord {
    uint64_t key = 0;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    Vector3 relativeVelocity;  // b's body velocity minus a's, before the step
    Vector3 impulseOnA;
    int count = 0;
    std::array<PairContact, 4> contacts{};
};

enum class ContactPhase { Enter, Stay, Exit };

/// A callback to deliver once the step is done; colliders are checked again before delivery.
struct ContactEvent {
    ContactPhase phase;
    bool trigger;
    Collider* a;
    Collider* b;
    uint32_t serialA;
    uint32_t serialB;
    Vector3 relativeVelocity;
    Vector3 impulseOnA;
    int count;
    std::array<PairContact, 4> contacts;
};

struct WorldState {
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();

    // Structure (PhysicsWorld.cpp).
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    void sync();
    void resolveCollider(ColliderState& cs);
    void detachCollider(ColliderState& cs);
    void rebuildBody(BodyState& bs);
    void addOwnObject(ColliderState& cs);
    void readdAll();
    void wakeAround(const btCollisionObject& obj);
    static BodyState* stateOf(const Rigidbody& rb);
    static ColliderState* stateOf(const Collider& c);
    static Collider* colliderOf(const btCollisionObject* obj, int childIndex);

    // Stepping (Step.cpp).
    void step(float dt);
    void pushPoses(float dt);
    void writeBack();
    void runHandlers(float dt);

    // Contacts (Contacts.cpp).
    void collectPairs();
    void deliver();
    void purgePairs(uint32_t serial);

    // Shapes (Shapes.cpp): builds cs.shape for `lossyScale`; false when it cannot be built.
    bool buildShape(ColliderState& cs, const Vector3& lossyScale, bool dynamicBody);

    bool collides(int layerA, int layerB) const {
        return (layerMatrix[layerA & 31] >> (layerB & 31)) & 1u;
    }

    PhysicsWorld& owner;
    BtPtr<btDefaultCollisionConfiguration> config;
    BtPtr<btCollisionDispatcher> dispatcher;
    BtPtr<btBroadphaseInterface> broadphase;
    BtPtr<btSequentialImpulseConstraintSolver> solver;
    BtPtr<btDiscreteDynamicsWorld> world;
    BtPtr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::array<uint32_t, 32> layerMatrix{};
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    bool structureDirty = false;
    bool refilter = false;
    uint32_t nextSerial = 1;
    long steps = 0;

    std::vector<PairRecord> previous;
    std::vector<PairRecord> current;
    std::vector<ContactEvent> events;
    std::vector<btCollisionObject*> rayCandidates;  // reused by every ray query

    struct Handler {
        ObjectId owner;
        PhysicsWorld::StepHandler fn;
    };
    std::vector<std::unique_ptr<Handler>> handlers;  // stable while one of them runs
};

// Conversions and pose helpers (Convert.cpp).
btVector3 toBt(const Vector3& v);
btQuaternion toBt(const Quaternion& q);
Vector3 toHv(const btVector3& v);
Quaternion toHv(const btQuaternion& q);
btTransform makeTransform(const Vector3& p, const Quaternion& q);
/// World position, rotation and lossy scale of `t` in one walk up the parent chain.
void worldPose(const Transform& t, Vector3& pos, Quaternion& rot, Vector3& scale);
/// Pose of `t` relative to its ancestor `top` (exclusive), composed from local values only.
void relativePose(const Transform& t, const Transform& top, Vector3& pos, Quaternion& rot,
                  Vector3& scale);

}  // namespace hv::detail

namespace hv {
/// The bookkeeping of a physics world.
detail::WorldState& worldState(PhysicsWorld& w);
}  // namespace hv
