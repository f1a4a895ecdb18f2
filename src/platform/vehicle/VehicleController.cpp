#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hv {

namespace {

constexpr float kGravity = 9.81f;

btVector3 bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 hvec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Wheel rays go through the engine's queries: own colliders and triggers are skipped. Each ray
// starts `lift` above the suspension top, so a hard landing that drives the top below the road
// still finds it (at full compression) instead of letting the car fall onto its belly.
struct WheelRays : btVehicleRaycaster {
    PhysicsWorld* world = nullptr;
    const Rigidbody* self = nullptr;
    uint32_t mask = 0;
    float lift = 0;

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& out) override {
        const Vector3 a = hvec(from), d = hvec(to) - hvec(from);
        const float len = d.magnitude();
        if (!world || len <= 0) return nullptr;
        const Vector3 dir = d / len;
        RaycastHit hit;
        if (!world->raycastIgnoring(self, a - dir * lift, dir, len + lift, mask, hit,
                                    QueryTriggers::Ignore))
            return nullptr;
        out.m_hitPointInWorld = bt(hit.point);
        out.m_hitNormalInWorld = bt(hit.normal);
        out.m_distFraction = std::max(0.f, hit.distance - lift) / len;
        return hit.collider;
    }
};

}  // namespace

struct VehicleController::Impl {
    WheelRays rays;
    btRaycastVehicle::btVehicleTuning bullet;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
    bool rebuild = true;
};

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) {}

VehicleController::VehicleController(const VehicleTuning& t)
    : tuning(t), impl_(std::make_unique<Impl>()) {}

VehicleController::~VehicleController() = default;

Rigidbody* VehicleController::rigidbody() const {
    return gameObject().getComponent<Rigidbody>();
}

void VehicleController::awake() {
    if (!rigidbody()) gameObject().addComponent<Rigidbody>();
    applyTuning();
}

void VehicleController::applyTuning() {
    if (Rigidbody* rb = rigidbody()) {
        rb->setMass(tuning.mass);
        rb->setCenterOfMass(tuning.centerOfMass);
    }
    impl_->rebuild = true;
}

void VehicleController::onEnable() {
    PhysicsWorld::install(Engine::get()).addPreStepHandler(*this, [this](float dt) { step(dt); });
}

void VehicleController::onDisable() {
    if (PhysicsWorld* w = physics()) w->removePreStepHandlers(*this);
    impl_->vehicle.reset();
    impl_->chassis = nullptr;
}

float VehicleController::speed() const {
    Rigidbody* rb = rigidbody();
    return rb ? Vector3::dot(rb->velocity(), transform().forward()) : 0.f;
}

void VehicleController::step(float dt) {
    Rigidbody* rb = rigidbody();
    if (!rb || rb->isKinematic()) return;
    btRigidBody* chassis = detail::bulletBody(*rb);
    if (!chassis) return;
    Impl& m = *impl_;
    if (!m.vehicle || m.chassis != chassis || m.rebuild) {
        m.rebuild = false;
        m.chassis = chassis;
        m.bullet.m_suspensionStiffness = tuning.suspensionStiffness;
        m.bullet.m_suspensionCompression = tuning.suspensionCompressionDamping;
        m.bullet.m_suspensionDamping = tuning.suspensionReboundDamping;
        m.bullet.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100;
        m.bullet.m_frictionSlip = tuning.wheelFriction;
        m.bullet.m_maxSuspensionForce =
            tuning.maxSuspensionForceRatio * tuning.mass * kGravity * 0.25f;
        m.vehicle = std::make_unique<btRaycastVehicle>(m.bullet, chassis, &m.rays);
        m.vehicle->setCoordinateSystem(0, 1, 2);
        // Bullet's wheels hang from the centre of mass; ours are given in object space.
        const Vector3 com = rb->centerOfMass();
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = m.vehicle->addWheel(
                bt(tuning.wheelPositions[i] - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                tuning.suspensionRestLength, tuning.wheelRadius, m.bullet, i < 2);
            w.m_rollInfluence = tuning.rollInfluence;
        }
        m.vehicle->resetSuspension();
        chassis->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (chassis->getActivationState() != DISABLE_DEACTIVATION)
        chassis->forceActivationState(DISABLE_DEACTIVATION);  // a car never falls asleep
    m.rays.world = physics();
    m.rays.self = rb;
    m.rays.mask = groundMask;
    m.rays.lift = tuning.suspensionRestLength + tuning.wheelRadius;

    const btTransform& pose = chassis->getCenterOfMassTransform();
    const Vector3 forward = hvec(pose.getBasis().getColumn(2));
    const Vector3 up = hvec(pose.getBasis().getColumn(1));
    const Vector3 velocity = hvec(chassis->getLinearVelocity());
    const float v = Vector3::dot(velocity, forward);

    // Steering narrows with speed and turns at a limited rate.
    const float target = std::clamp(steerInput, -1.f, 1.f) * steerLimit(v);
    steerAngle_ +=
        std::clamp(target - steerAngle_, -tuning.steerSpeed * dt, tuning.steerSpeed * dt);
    for (int i = 0; i < 2; ++i)
        m.vehicle->setSteeringValue(steerAngle_ * hv::mathf::PI / 180.f, i);

    drive(dt, v);

    // Air: drag against the motion; downforce from forward speed, only with wheels on the road
    // (a falling car must not be pulled down faster and faster).
    const float speed2 = velocity.sqrMagnitude();
    Vector3 aero;
    if (speed2 > 1e-6f) aero = velocity.normalized() * (-tuning.airDrag * speed2);
    if (wheelsTouching() > 0) aero += up * (-tuning.downforce * v * v);
    chassis->applyCentralForce(bt(aero));

    // Anti-roll bars push up the more compressed side and down the other.
    for (int axle = 0; axle < 2; ++axle) {
        const btWheelInfo& l = m.vehicle->getWheelInfo(axle * 2);
        const btWheelInfo& r = m.vehicle->getWheelInfo(axle * 2 + 1);
        auto compression = [](const btWheelInfo& w) {
            return w.m_raycastInfo.m_isInContact
                       ? std::max(0.f,
                                  w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength)
                       : 0.f;
        };
        const float f = tuning.antiRoll * (compression(l) - compression(r));
        const btVector3 com = chassis->getCenterOfMassPosition();
        if (l.m_raycastInfo.m_isInContact)
            chassis->applyForce(bt(up * f), l.m_raycastInfo.m_hardPointWS - com);
        if (r.m_raycastInfo.m_isInContact)
            chassis->applyForce(bt(up * -f), r.m_raycastInfo.m_hardPointWS - com);
    }

    m.vehicle->updateVehicle(dt);
}

void VehicleController::drive(float dt, float v) {
    btRaycastVehicle& car = *impl_->vehicle;
    const float motor = std::clamp(motorInput, -1.f, 1.f);
    float brake = std::clamp(brakeInput, 0.f, 1.f);
    const float reverseMax = maxSpeed * tuning.reverseSpeedRatio;

    // Drive force fades with speed and is cut on the way to the limit, so the car settles on it.
    auto available = [this](float along, float limit) {
        if (limit <= 0) return 0.f;
        const float s = std::clamp(along / limit, 0.f, 1.f);
        const float base = tuning.engineForce * (1 - tuning.torqueFalloff * s * s);
        const float band = 0.02f * limit + 0.1f;
        return base * std::clamp((limit - along) / band, 0.f, 1.f);
    };
    float force = 0;
    if (motor > 0) {
        if (v < -1.f)
            brake = std::max(brake, motor);  // rolling backwards: brake first
        else
            force = motor * available(v, maxSpeed);
    } else if (motor < 0) {
        if (v > 1.f)
            brake = std::max(brake, -motor);
        else
            force = motor * available(-v, reverseMax);
    }
    // Downhill or pushed past the limit: brake back to it.
    const float over = std::max(v - maxSpeed, -v - reverseMax);
    if (over > 0.01f * maxSpeed) brake = std::max(brake, std::min(1.f, over / (0.05f * maxSpeed)));
    if (brake > 0.02f) force = 0;
    // Off the throttle the engine drags the driven wheels; it lets go at a crawl so the car
    // rolls to a stop on its tyres rather than being held.
    float engineDrag = 0;
    if (std::fabs(motor) < 0.05f && brake <= 0.02f && tuning.engineBraking > 0)
        engineDrag = tuning.mass * tuning.engineBraking * std::clamp(std::fabs(v) / 3.f, 0.f, 1.f);

    const int driven = (tuning.frontWheelDrive ? 2 : 0) + (tuning.rearWheelDrive ? 2 : 0);
    for (int i = 0; i < 4; ++i) {
        const bool isDriven = i < 2 ? tuning.frontWheelDrive : tuning.rearWheelDrive;
        const float engine = isDriven && driven > 0 ? force / float(driven) : 0.f;
        car.applyEngineForce(engine, i);
        // Bullet takes the brake as an impulse per step and only on wheels without drive.
        const float hold = (brake * tuning.brakeForce + tuning.rollingResistance) * 0.25f +
                           (isDriven && driven > 0 ? engineDrag / float(driven) : 0.f);
        car.setBrake(engine != 0 ? 0.f : hold * dt, i);
    }

    // Engine sound: revs climb through each gear and drop at the shift; throttle revs at rest.
    const float s = maxSpeed > 0 ? std::clamp(std::fabs(v) / maxSpeed, 0.f, 1.f) : 0.f;
    const int gears = std::max(1, tuning.gears);
    const float x = s * float(gears);
    const int gear = std::min(int(x), gears - 1);
    const float within = std::clamp(x - float(gear), 0.f, 1.f);
    float rpm = 0.2f + 0.8f * (gear == 0 ? within : 0.35f + 0.65f * within);
    rpm = std::max(rpm, 0.2f + 0.3f * std::fabs(motor) * (1 - s));
    engineLoad_ += (rpm - engineLoad_) * std::min(1.f, dt * 8);
}

float VehicleController::steerLimit(float speed) const {
    const float v = std::fabs(speed);
    const float full = tuning.maxSteerAngle, high = tuning.highSpeedSteerAngle;
    if (tuning.fullLockSpeed <= 0) {
        const float share = maxSpeed > 0 ? std::clamp(v / maxSpeed, 0.f, 1.f) : 0.f;
        return full + (high - full) * share;
    }
    if (v <= tuning.fullLockSpeed || full <= 0 || high <= 0 ||
        tuning.highSteerSpeed <= tuning.fullLockSpeed)
        return full;
    // A power law keeps the turn of a short steering tap about the same at every speed while
    // the grip needed for full lock still grows with speed, so the car understeers before it
    // spins.
    const float exponent =
        std::log(full / high) / std::log(tuning.highSteerSpeed / tuning.fullLockSpeed);
    return full * std::pow(tuning.fullLockSpeed / v, exponent);
}

float VehicleController::engineLoad() const {
    return std::clamp(engineLoad_, 0.f, 1.f);
}

int VehicleController::wheelsTouching() const {
    if (!impl_->vehicle) return 0;
    int n = 0;
    for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i)
        n += impl_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

WheelPose VehicleController::wheelPose(int i) const {
    WheelPose p;
    i = std::clamp(i, 0, 3);
    float length = tuning.suspensionRestLength;
    float spin = 0;
    if (impl_->vehicle && i < impl_->vehicle->getNumWheels()) {
        const btWheelInfo& w = impl_->vehicle->getWheelInfo(i);
        p.grounded = w.m_raycastInfo.m_isInContact;
        length = w.m_raycastInfo.m_suspensionLength;
        spin = w.m_rotation;
        p.skid = std::clamp(1.f - w.m_skidInfo, 0.f, 1.f);
        if (p.grounded) {
            p.contactPoint = hvec(w.m_raycastInfo.m_contactPointWS);
            p.contactNormal = hvec(w.m_raycastInfo.m_contactNormalWS);
        }
    }
    const Transform& t = transform();
    const Quaternion r = t.rotation();
    p.position = t.position() + r * (tuning.wheelPositions[i] + Vector3{0, -length, 0});
    const float steer = i < 2 ? steerAngle_ : 0.f;
    // Spin is positive rolling forward: a positive pitch about the axle.
    p.rotation = r * Quaternion::angleAxis(steer, Vector3::up()) *
                 Quaternion::angleAxis(std::fmod(spin, 2 * hv::mathf::PI) * 180.f / hv::mathf::PI,
                                       Vector3::right());
    p.compression =
        tuning.suspensionTravel > 0
            ? std::clamp((tuning.suspensionRestLength - length) / tuning.suspensionTravel, 0.f, 1.f)
            : 0.f;
    return p;
}

}  // namespace hv
