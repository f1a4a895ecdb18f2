#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace hv {

VehicleController::VehicleController() = default;

VehicleController::VehicleController(const VehicleTuning& t) : tuning(t) {}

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
    rebuild_ = true;
}

void VehicleController::onEnable() {
    PhysicsWorld::install(Engine::get()).addPreStepHandler(*this, [this](float dt) { step(dt); });
}

void VehicleController::onDisable() {
    if (PhysicsWorld* w = physics()) w->removePreStepHandlers(*this);
    wheels_.clear();
    ground_.fill(WheelGround::None);
}

float VehicleController::speed() const {
    Rigidbody* rb = rigidbody();
    return rb ? Vector3::dot(rb->velocity(), transform().forward()) : 0.f;
}

void VehicleController::step(float dt) {
    Rigidbody* rb = rigidbody();
    PhysicsWorld* world = physics();
    if (!rb || rb->isKinematic() || !world) return;
    if (!wheels_.isBuiltOn(*rb) || rebuild_) {
        VehicleSuspension s;
        s.stiffness = tuning.suspensionStiffness;
        s.compressionDamping = tuning.suspensionCompressionDamping;
        s.reboundDamping = tuning.suspensionReboundDamping;
        s.travel = tuning.suspensionTravel;
        s.frictionSlip = tuning.wheelFriction;
        s.maxForce =
            tuning.maxSuspensionForceRatio * tuning.mass * world->gravity().magnitude() * 0.25f;
        std::array<VehicleWheelMount, 4> mounts;
        for (int i = 0; i < 4; ++i) {
            mounts[i].position = tuning.wheelPositions[i];
            mounts[i].restLength = tuning.suspensionRestLength;
            mounts[i].radius = tuning.wheelRadius;
            mounts[i].steered = i < 2;
            mounts[i].rollInfluence = tuning.rollInfluence;
        }
        if (!wheels_.build(*rb, s, mounts.data(), int(mounts.size()))) return;
        rebuild_ = false;
    }
    wheels_.setGround(world, groundMask, tuning.suspensionRestLength + tuning.wheelRadius);

    const Vector3 forward = wheels_.forward();
    const Vector3 up = wheels_.up();
    const Vector3 velocity = wheels_.velocity();
    const float v = Vector3::dot(velocity, forward);

    // Steering narrows with speed and turns at a limited rate.
    const float target = std::clamp(steerInput, -1.f, 1.f) * steerLimit(v);
    steerAngle_ +=
        std::clamp(target - steerAngle_, -tuning.steerSpeed * dt, tuning.steerSpeed * dt);
    for (int i = 0; i < 2; ++i)
        wheels_.setSteering(i, steerAngle_ * hv::mathf::PI / 180.f);
    // Each tyre grips as well as what it stood on at the last step allows.
    for (int i = 0; i < wheels_.wheelCount(); ++i)
        wheels_.setFriction(
            i,
            tuning.wheelFriction *
                (i < 4 && ground_[size_t(i)] == WheelGround::Open ? tuning.openGroundGrip : 1.f));

    drive(dt, v);

    // Air: drag against the motion; downforce from forward speed, only with wheels on the road
    // (a falling car must not be pulled down faster and faster).
    const float speed2 = velocity.sqrMagnitude();
    Vector3 aero;
    if (speed2 > 1e-6f) aero = velocity.normalized() * (-tuning.airDrag * speed2);
    if (wheelsTouching() > 0) aero += up * (-tuning.downforce * v * v);
    // Soft ground holds the tyres back however the car moves over it.
    const float soft = openGroundShare() * tuning.openGroundDrag * tuning.mass;
    if (soft > 0 && speed2 > 1e-6f)
        aero += velocity.normalized() * (-soft * std::clamp(std::sqrt(speed2) / 3.f, 0.f, 1.f));
    wheels_.applyCentralForce(aero);

    // Anti-roll bars push up the more compressed side and down the other.
    for (int axle = 0; axle < 2; ++axle) {
        const VehicleWheelState l = wheels_.wheel(axle * 2);
        const VehicleWheelState r = wheels_.wheel(axle * 2 + 1);
        auto compression = [this](const VehicleWheelState& w) {
            return w.inContact ? std::max(0.f, tuning.suspensionRestLength - w.suspensionLength)
                               : 0.f;
        };
        const float f = tuning.antiRoll * (compression(l) - compression(r));
        if (l.inContact) wheels_.applyForceAt(up * f, l.hardPoint);
        if (r.inContact) wheels_.applyForceAt(up * -f, r.hardPoint);
    }

    wheels_.update(dt);
    lookAtGround();
}

void VehicleController::lookAtGround() {
    for (size_t i = 0; i < ground_.size(); ++i) {
        const VehicleWheelState w = wheels_.wheel(int(i));
        if (!w.inContact) {
            ground_[i] = WheelGround::None;
            continue;
        }
        const Collider* c = w.ground.get();
        ground_[i] =
            dynamic_cast<const TerrainCollider*>(c) ? WheelGround::Open : WheelGround::Road;
    }
}

float VehicleController::openGroundShare() const {
    int open = 0;
    for (WheelGround g : ground_)
        open += g == WheelGround::Open ? 1 : 0;
    return float(open) / float(ground_.size());
}

void VehicleController::drive(float dt, float v) {
    const float motor = std::clamp(motorInput, -1.f, 1.f);
    float brake = std::clamp(brakeInput, 0.f, 1.f);
    const float reverseMax = maxSpeed * tuning.reverseSpeedRatio;
    // On open ground the engine's pull runs out sooner; the hard limits stay those of the road.
    const float pace = 1 - openGroundShare() * (1 - std::clamp(tuning.openGroundPace, 0.f, 1.f));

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
            force = motor * available(v, maxSpeed * pace);
    } else if (motor < 0) {
        if (v > 1.f)
            brake = std::max(brake, -motor);
        else
            force = motor * available(-v, reverseMax * pace);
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
        wheels_.setEngineForce(i, engine);
        // Bullet takes the brake as an impulse per step and only on wheels without drive.
        const float hold = (brake * tuning.brakeForce + tuning.rollingResistance) * 0.25f +
                           (isDriven && driven > 0 ? engineDrag / float(driven) : 0.f);
        wheels_.setBrake(i, engine != 0 ? 0.f : hold * dt);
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
    int n = 0;
    for (int i = 0; i < wheels_.wheelCount(); ++i)
        n += wheels_.wheel(i).inContact ? 1 : 0;
    return n;
}

WheelPose VehicleController::wheelPose(int i) const {
    WheelPose p;
    i = std::clamp(i, 0, 3);
    float length = tuning.suspensionRestLength;
    float spin = 0;
    if (i < wheels_.wheelCount()) {
        const VehicleWheelState w = wheels_.wheel(i);
        p.grounded = w.inContact;
        length = w.suspensionLength;
        spin = w.rotation;
        p.skid = std::clamp(1.f - w.grip, 0.f, 1.f);
        if (p.grounded) {
            p.contactPoint = w.contactPoint;
            p.contactNormal = w.contactNormal;
        }
        p.ground = ground_[size_t(i)];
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
