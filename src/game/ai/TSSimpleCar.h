#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace hv {
class AudioSource;
class Rigidbody;
}  // namespace hv

namespace traffic {
class TrafficDriver;
}

namespace game {

/// The body of a traffic car: a cheap kinematic mover that the traffic system's driver steers.
/// It turns and accelerates from the driver's steering and brake (sharp steering slows it to a
/// fifth of its top speed), hugs the ground with a short downward ray cast every 0.15 s (the
/// cars' rays staggered by their number), spins its wheels only near the player, and becomes a
/// free physics body when the player or another traffic car hits it faster than 20.
class TSSimpleCar : public hv::Component {
public:
    /// The car is driven by this component; set whenever the car is enabled.
    bool superSimplePhysics = false;
    /// Wheel models; 0 and 1 are the steered front wheels. Each carries a box collider that is
    /// enabled only after a crash.
    std::array<hv::Ref<hv::GameObject>, 4> AllWheels;
    float MaxSpeed = 13;
    float currentMaxSpeed = 13;
    float mySpeed = 0;
    bool isBreaking = false;
    float vitesseXZ_imposter = 0;
    /// Acceleration unit; ×50 when the car is created.
    float accXZ_imposter = 0.1f;
    /// Turn rate per unit of steering; ×50 when the car is created (degrees per second).
    float turnSpeed_imposter = 3;
    bool animWheel = false;
    bool crashed = false;
    /// Optional marker of the centre of mass.
    hv::Ref<hv::GameObject> CoM;

    /// The driver's command of this update (throttle and deltaTime are not used).
    void OnAIUpdate(float steering, float brake, float throttle, bool isUpSideDown,
                    float deltaTime);
    /// The car's speed in the driver's units.
    float UpdateCarSpeed() const { return mySpeed / 1.5f; }
    void OnCloserRange() { animWheel = true; }
    void OnFarRange() { animWheel = false; }

    /// Seconds between ground rays.
    static constexpr float RefreshTime = 0.15f;
    /// Relative speed above which a hit knocks the car out of traffic.
    static constexpr float kCrashSpeed = 20;
    /// Last ground-ray result (units from one unit above the origin; 5 without ground).
    float groundDistanceNow() const { return groundDistance; }
    /// Rays cast since the car was created.
    long groundRays() const { return rays_; }
    float refreshCounter() const { return countRefreshTime; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const hv::Collision& c) override;

private:
    void setWheelColliders(bool on);
    void findParts();
    int carNumber() const;
    void castGroundRay();
    void turnWheels(float dt);

    hv::Ref<hv::Rigidbody> body;
    hv::Ref<hv::AudioSource> sound;
    hv::Ref<traffic::TrafficDriver> driver;
    bool upSideDown = false;
    float steering = 0;
    hv::Vector3 currentSpeed_imposter;
    int layerMask = 512;
    hv::Vector3 groundPoint, groundNormal{0, 1, 0};
    float groundDistance = 1.1f;
    float countRefreshTime = 0;
    long rays_ = 0;
};

}  // namespace game
