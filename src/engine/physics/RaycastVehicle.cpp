#include "engine/physics/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hv {

namespace {

btVector3 bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 hvec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Steepest the ground may stand to a wheel's ray (45 degrees) for the wheel to rest on it.
constexpr float kStandingCos = 0.7071f;

// Wheel rays go through the engine's queries: own colliders and triggers are skipped. The
// physics library keeps only whether a wheel touches, not what: the rays note each hit's
// collider themselves, wheel by wheel in the order the library casts them (one ray per wheel,
// first to last, in every update).
struct WheelRays : btVehicleRaycaster {
    PhysicsWorld* world = nullptr;
    const Rigidbody* self = nullptr;
    uint32_t mask = 0;
    float lift = 0;
    std::vector<Ref<Collider>> ground;
    size_t next = 0;

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& out) override {
        const size_t wheel = next++;
        if (wheel < ground.size()) ground[wheel].reset();
        const Vector3 a = hvec(from), d = hvec(to) - hvec(from);
        const float len = d.magnitude();
        if (!world || len <= 0) return nullptr;
        const Vector3 dir = d / len;
        RaycastHit hit;
        if (!world->raycastIgnoring(self, a - dir * lift, dir, len + lift, mask, hit,
                                    QueryTriggers::Ignore))
            return nullptr;
        // A wheel does not stand on what its ray only grazes (a kerb's face, the ground beside
        // a car on its side): the library would push the body up along the ground's normal
        // there, and a car on its side would stay propped on its lower wheels.
        if (Vector3::dot(hit.normal, dir) > -kStandingCos) return nullptr;
        if (wheel < ground.size()) ground[wheel] = hit.collider;
        out.m_hitPointInWorld = bt(hit.point);
        out.m_hitNormalInWorld = bt(hit.normal);
        out.m_distFraction = std::max(0.f, hit.distance - lift) / len;
        return hit.collider;
    }
};

}  // namespace

struct RaycastVehicle::Impl {
    WheelRays rays;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
};

RaycastVehicle::RaycastVehicle() : impl_(std::make_unique<Impl>()) {}

RaycastVehicle::~RaycastVehicle() = default;

bool RaycastVehicle::build(Rigidbody& body, const VehicleSuspension& suspension,
                           const VehicleWheelMount* wheels, int count) {
    clear();
    btRigidBody* chassis = detail::bulletBody(body);
    if (!chassis) return false;
    Impl& m = *impl_;
    m.chassis = chassis;
    m.rays.self = &body;
    m.tuning.m_suspensionStiffness = suspension.stiffness;
    m.tuning.m_suspensionCompression = suspension.compressionDamping;
    m.tuning.m_suspensionDamping = suspension.reboundDamping;
    m.tuning.m_maxSuspensionTravelCm = suspension.travel * 100;
    m.tuning.m_frictionSlip = suspension.frictionSlip;
    m.tuning.m_maxSuspensionForce = suspension.maxForce;
    m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, chassis, &m.rays);
    m.vehicle->setCoordinateSystem(0, 1, 2);
    // The physics library hangs the wheels from the centre of mass.
    const Vector3 com = body.centerOfMass();
    for (int i = 0; i < count; ++i) {
        const VehicleWheelMount& w = wheels[i];
        btWheelInfo& info =
            m.vehicle->addWheel(bt(w.position - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                w.restLength, w.radius, m.tuning, w.steered);
        info.m_rollInfluence = w.rollInfluence;
    }
    m.vehicle->resetSuspension();
    m.rays.ground.assign(size_t(std::max(count, 0)), Ref<Collider>{});
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    return true;
}

bool RaycastVehicle::isBuiltOn(Rigidbody& body) const {
    return impl_->vehicle && impl_->chassis == detail::bulletBody(body);
}

void RaycastVehicle::clear() {
    impl_->vehicle.reset();
    impl_->chassis = nullptr;
    impl_->rays.self = nullptr;
    impl_->rays.ground.clear();
}

void RaycastVehicle::setGround(PhysicsWorld* world, uint32_t layerMask, float lift) {
    impl_->rays.world = world;
    impl_->rays.mask = layerMask;
    impl_->rays.lift = lift;
}

int RaycastVehicle::wheelCount() const {
    return impl_->vehicle ? impl_->vehicle->getNumWheels() : 0;
}

void RaycastVehicle::setSteering(int wheel, float radians) {
    if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->setSteeringValue(radians, wheel);
}

void RaycastVehicle::setEngineForce(int wheel, float force) {
    if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->applyEngineForce(force, wheel);
}

void RaycastVehicle::setBrake(int wheel, float impulse) {
    if (wheel >= 0 && wheel < wheelCount()) impl_->vehicle->setBrake(impulse, wheel);
}

void RaycastVehicle::setFriction(int wheel, float frictionSlip) {
    if (wheel >= 0 && wheel < wheelCount())
        impl_->vehicle->getWheelInfo(wheel).m_frictionSlip = frictionSlip;
}

VehicleWheelState RaycastVehicle::wheel(int wheel) const {
    VehicleWheelState s;
    if (wheel < 0 || wheel >= wheelCount()) return s;
    const btWheelInfo& w = impl_->vehicle->getWheelInfo(wheel);
    s.inContact = w.m_raycastInfo.m_isInContact;
    s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    s.rotation = w.m_rotation;
    s.grip = w.m_skidInfo;
    s.hardPoint = hvec(w.m_raycastInfo.m_hardPointWS);
    if (s.inContact) {
        s.contactPoint = hvec(w.m_raycastInfo.m_contactPointWS);
        s.contactNormal = hvec(w.m_raycastInfo.m_contactNormalWS);
        if (size_t(wheel) < impl_->rays.ground.size()) s.ground = impl_->rays.ground[size_t(wheel)];
    }
    return s;
}

Vector3 RaycastVehicle::forward() const {
    if (!impl_->chassis) return Vector3::forward();
    return hvec(impl_->chassis->getCenterOfMassTransform().getBasis().getColumn(2));
}

Vector3 RaycastVehicle::up() const {
    if (!impl_->chassis) return Vector3::up();
    return hvec(impl_->chassis->getCenterOfMassTransform().getBasis().getColumn(1));
}

Vector3 RaycastVehicle::velocity() const {
    return impl_->chassis ? hvec(impl_->chassis->getLinearVelocity()) : Vector3{};
}

void RaycastVehicle::applyCentralForce(const Vector3& force) {
    if (impl_->chassis) impl_->chassis->applyCentralForce(bt(force));
}

void RaycastVehicle::applyForceAt(const Vector3& force, const Vector3& worldPoint) {
    if (btRigidBody* c = impl_->chassis)
        c->applyForce(bt(force), bt(worldPoint) - c->getCenterOfMassPosition());
}

void RaycastVehicle::update(float dt) {
    Impl& m = *impl_;
    if (!m.vehicle) return;
    if (m.chassis->getActivationState() != DISABLE_DEACTIVATION)
        m.chassis->forceActivationState(DISABLE_DEACTIVATION);  // a car never falls asleep
    m.rays.next = 0;
    m.vehicle->updateVehicle(dt);
}

}  // namespace hv
