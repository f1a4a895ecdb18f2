#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace hv {

/// Everything that makes one car drive like itself. Units: world units, seconds, kilogram-like
/// mass, newton-like forces. Wheels 0 and 1 are the front pair (left, right) and steer; 2 and 3
/// the rear pair. The defaults make a nimble 4.4 × 1.8 car.
struct VehicleTuning {
    float mass = 1200;              ///< given to the Rigidbody
    float engineForce = 10000;      ///< total drive force at full motor input, standing start
    float torqueFalloff = 0.35f;    ///< share of drive force gone at top speed
    float brakeForce = 32000;       ///< total brake force at full brake input
    float rollingResistance = 300;  ///< total force slowing a coasting car
    /// Deceleration (units/s²) the engine adds through the driven wheels while the throttle is
    /// released, fading out at a crawl; 0 = none, the car rolls on freely.
    float engineBraking = 0;
    float airDrag = 0.35f;           ///< force per (unit/s)² against the motion
    float reverseSpeedRatio = 0.4f;  ///< reverse speed limit as a share of maxSpeed
    float maxSteerAngle = 35;        ///< degrees, front wheels, at low speed
    float highSpeedSteerAngle = 8;   ///< degrees at highSteerSpeed (steering narrows with speed)
    /// Up to this speed (units/s) the whole maxSteerAngle is reachable; above it the angle
    /// narrows as a power of speed through highSpeedSteerAngle at highSteerSpeed. 0: the angle
    /// narrows in a straight line from maxSteerAngle at rest to highSpeedSteerAngle at maxSpeed.
    float fullLockSpeed = 0;
    float highSteerSpeed = 32;  ///< units/s where highSpeedSteerAngle holds (with fullLockSpeed)
    float steerSpeed = 150;     ///< degrees per second the wheels turn
    float suspensionStiffness = 22;  ///< per unit of mass (1/s²)
    float suspensionCompressionDamping = 2.4f;
    float suspensionReboundDamping = 3.0f;
    float suspensionRestLength = 0.4f;  ///< fully extended spring length
    float suspensionTravel = 0.3f;      ///< how far a wheel may rise from full extension
    float maxSuspensionForceRatio = 8;  ///< per-wheel cap, in multiples of the car's weight / 4
    float wheelFriction = 2.4f;         ///< grip: larger holds harder in corners and braking
    /// Open ground (grass, dirt: the terrain rather than a road) under a wheel: that wheel
    /// holds this share of wheelFriction, so a hard turn there slides the car before its
    /// weight could lift the inner wheels. 1: as on the road.
    float openGroundGrip = 1;
    /// Top speed with all four wheels on open ground, as a share of the top speed: the soft
    /// ground takes the engine's pull sooner (partly off the road, partly slower). 1: no less.
    float openGroundPace = 1;
    /// Deceleration (units/s²) soft ground adds with all four wheels on it, fading at a crawl.
    float openGroundDrag = 0;
    float rollInfluence = 0.08f;  ///< 0 = corners cannot roll the body, 1 = fully
    float wheelRadius = 0.36f;
    std::array<Vector3, 4> wheelPositions{{{-0.82f, 0.35f, 1.35f},
                                           {0.82f, 0.35f, 1.35f},
                                           {-0.82f, 0.35f, -1.3f},
                                           {0.82f, 0.35f, -1.3f}}};  ///< suspension tops, local
    Vector3 centerOfMass{0, 0.25f, 0.05f};  ///< local, given to the Rigidbody
    float downforce = 1.2f;                 ///< force per (unit/s)² pressing the car down
    float antiRoll = 9000;                  ///< per axle, force per unit of compression difference
    bool frontWheelDrive = true;
    bool rearWheelDrive = true;
    int gears = 5;  ///< for engineLoad() only
};

}  // namespace hv
