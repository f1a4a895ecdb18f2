/*
 * Moves a traffic car by writing its transform while the body is kinematic. Callbacks registered
 * with the driver in start() store steering, braking and wheel animation in fields, and
 * fixedUpdate() turns these into heading, speed and a height correction from the last ground ray.
 * A hard hit frees the body and sets crashed, which stops this mover until onEnable() makes the
 * car kinematic again.
 */
#include "game/ai/TSSimpleCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CosSinFast.h"
#include "platform/traffic/TrafficDriver.h"

namespace game {

using hv::Vector3;

// The rates are scaled in place, so this must run once per car: 0.1 becomes 5 and 3 becomes 150.
// The parts are found here because onEnable() needs the body and the driver's number.
void TSSimpleCar::awake() {
    accXZ_imposter *= 50;
    turnSpeed_imposter *= 50;
    findParts();
}

void TSSimpleCar::findParts() {
    body = gameObject().getComponent<hv::Rigidbody>();
    sound = gameObject().getComponent<hv::AudioSource>();
    driver = gameObject().getComponent<traffic::TrafficDriver>();
}

int TSSimpleCar::carNumber() const {
    const traffic::TrafficDriver* d = driver.get();
    return d ? d->carNumber() : 0;
}

void TSSimpleCar::setWheelColliders(bool on) {
    for (const auto& w : AllWheels)
        if (hv::GameObject* g = w.get())
            if (auto* c = g->getComponent<hv::BoxCollider>()) c->setEnabled(on);
}

void TSSimpleCar::onEnable() {
    superSimplePhysics = true;
    setWheelColliders(false);
    hv::Rigidbody* rb = body.get();
    if (rb) {
        // localPosition is relative to the marker's parent, so this fits a marker placed directly
        // under the car.
        if (hv::GameObject* com = CoM.get())
            rb->setCenterOfMass(
                Vector3::scale(com->transform().localPosition(), transform().localScale()));
        rb->setIsKinematic(true);
    }
    setWheelColliders(false);
    crashed = false;
    currentMaxSpeed = MaxSpeed;
    vitesseXZ_imposter = 0.5f * MaxSpeed;
    // Starting at or above RefreshTime makes the first step cast a ray. Car 3 starts at 0.195 and
    // keeps 0.045 plus the step time after that cast, which sets it apart from the others.
    countRefreshTime = RefreshTime * (1 + static_cast<float>(carNumber()) / 10);
}

void TSSimpleCar::start() {
    if (!driver) findParts();
    traffic::TrafficDriver* d = driver.get();
    if (!d) return;
    // The callbacks hold a Ref and test it on each call, so once it is empty they do nothing, or
    // report speed 0.
    const hv::Ref<TSSimpleCar> self(this);
    d->addAIUpdateListener([self](float s, float b, float t, bool up, float dt) {
        if (TSSimpleCar* car = self.get()) car->OnAIUpdate(s, b, t, up, dt);
    });
    d->addCarSpeedListener([self] {
        const TSSimpleCar* car = self.get();
        return car ? car->UpdateCarSpeed() : 0.0f;
    });
    d->setCloserRangeHandler([self] {
        if (TSSimpleCar* car = self.get()) car->OnCloserRange();
    });
    d->setFarRangeHandler([self] {
        if (TSSimpleCar* car = self.get()) car->OnFarRange();
    });
}

void TSSimpleCar::OnAIUpdate(float steer, float brake, float /*throttle*/, bool isUpSideDown,
                             float /*deltaTime*/) {
    steering = steer;
    upSideDown = isUpSideDown;
    currentMaxSpeed = MaxSpeed;
    isBreaking = brake > 0;
}

void TSSimpleCar::castGroundRay() {
    ++rays_;
    hv::PhysicsWorld* world = hv::physics();
    const Vector3 down = -transform().up();
    const Vector3 origin = transform().position() + transform().up();
    hv::RaycastHit hit;
    if (world && world->raycast(origin, down, 5, static_cast<uint32_t>(layerMask), hit,
                                hv::QueryTriggers::Ignore)) {
        groundDistance = hit.distance;
        groundPoint = hit.point;
        groundNormal = hit.normal;
    } else {
        // A miss counts as ground 5 units away, so the car sinks at (5 - 1.1) * 10 = 39 units per
        // second until a later ray hits. The last normal is kept.
        groundDistance = 5;
    }
}

void TSSimpleCar::fixedUpdate() {
    const float dt = hv::Time::deltaTime();
    if (!crashed && !upSideDown && superSimplePhysics) {
        hv::Transform& t = transform();
        hv::Quaternion rot =
            t.rotation() * hv::Quaternion::euler(0, turnSpeed_imposter * dt * steering, 0);

        // Steering of 0.25 either way halves the target, 13 to 6.5; from 0.4 on it stays at a
        // fifth, 2.6.
        const float target =
            isBreaking ? 0.0f
                       : currentMaxSpeed * std::clamp(1 - std::fabs(2 * steering), 0.2f, 1.0f);
        // The min and max below end exactly on the target, so the speed does not swing around it.
        float v = vitesseXZ_imposter;
        if (v < target)
            v = std::min(v + 2.5f * accXZ_imposter * dt, target);
        else if (v > target)
            v = std::max(v - 2 * accXZ_imposter * dt, target);
        v = std::clamp(v, 0.0f, std::max(0.0f, currentMaxSpeed));
        vitesseXZ_imposter = v;

        countRefreshTime += dt;
        if (countRefreshTime >= RefreshTime) {
            // Subtracting instead of zeroing keeps the remainder, and with it the stagger between
            // cars.
            countRefreshTime -= RefreshTime;
            castGroundRay();
        }

        const float yaw = rot.eulerAngles().y * hv::mathf::DEG2RAD;
        // The ray starts one unit up, so 1.1 means the origin rides 0.1 above the ground. A
        // reading of 1.3 gives -2 units per second, held until the next ray.
        const Vector3 velocity{v * CosSinFast::Sine(yaw), -(groundDistance - 1.1f) * 10,
                               v * CosSinFast::Cose(yaw)};
        t.setPosition(t.position() + velocity * dt);
        // Kept for onCollisionEnter(), which gives this motion to the freed body.
        currentSpeed_imposter = velocity;

        const Vector3 up = rot * Vector3::up();
        // Tilts the car's up onto the ground normal; the lerp spreads the change over several
        // steps, so a new normal does not snap the car.
        const hv::Quaternion level = hv::Quaternion::fromToRotation(up, groundNormal) * rot;
        t.setRotation(hv::Quaternion::lerp(rot, level, 4 * dt));

        mySpeed = v;
        if (animWheel) turnWheels(dt);
    }
    if (hv::AudioSource* s = sound.get(); s && s->enabled())
        s->pitch = std::min(std::fabs(mySpeed / MaxSpeed) + 0.75f, 2.0f);
}

void TSSimpleCar::turnWheels(float dt) {
    for (size_t i = 0; i < AllWheels.size(); ++i) {
        hv::GameObject* w = AllWheels[i].get();
        if (!w) continue;
        hv::Transform& t = w->transform();
        t.setLocalRotation(t.localRotation() *
                           hv::Quaternion::angleAxis(mySpeed * 50 * dt, Vector3::right()));
        // The yaw is set outright after the spin, so steering does not add up from step to step.
        if (i < 2) {
            const Vector3 e = t.localEulerAngles();
            t.setLocalEulerAngles({e.x, 45 * steering - e.z, e.z});
        }
    }
}

void TSSimpleCar::onCollisionEnter(const hv::Collision& c) {
    if (!c.gameObject) return;
    if (!c.gameObject->compareTag("Player") && !c.gameObject->compareTag("TrafficCar")) return;
    if (c.relativeVelocity.magnitude() <= kCrashSpeed) return;
    hv::Rigidbody* rb = body.get();
    if (rb) rb->setIsKinematic(false);
    // Later hard hits end here, so the launch velocity is set once per crash.
    if (crashed) return;
    setWheelColliders(true);
    if (hv::AudioSource* s = sound.get()) s->stop();
    crashed = true;
    if (traffic::TrafficDriver* d = driver.get()) d->crashed = true;
    // The free body goes on with the car's own motion and the push of the hit.
    if (rb) rb->setVelocity(currentSpeed_imposter + c.relativeVelocity * 0.5f);
}

}  // namespace game
