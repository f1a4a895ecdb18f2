#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastVehicle.h"
#include "platform/vehicle/VehicleTuning.h"

namespace hv {

class Rigidbody;

/// What a wheel stands on.
enum class WheelGround : uint8_t {
    None,  ///< in the air
    Road,  ///< anything built: roads, decks, slabs, kerbs
    Open,  ///< the terrain itself: grass, dirt, fields
};

/// Where a wheel is and what it touches, for drawing, sounds and skid marks.
struct WheelPose {
    Vector3 position;     ///< world centre of the wheel
    Quaternion rotation;  ///< world, with steering and spin
    bool grounded = false;
    float compression = 0;  ///< 0 = fully extended .. 1 = at the end of its travel
    float skid = 0;         ///< 0 = rolling .. 1 = sliding
    Vector3 contactPoint;   ///< world, valid when grounded
    Vector3 contactNormal;
    WheelGround ground = WheelGround::None;
};

/// Raycast-wheel car on the Rigidbody of its object (one is added when missing). Inputs are read
/// every physics step; the car limits its own forward and reverse speed to maxSpeed. Wheel rays
/// skip the car's own colliders and all triggers and see only `groundMask`.
class VehicleController : public Component {
public:
    /// Default tuning; maxSpeed 30.
    VehicleController();
    /// With the given tuning.
    explicit VehicleController(const VehicleTuning& t);
    ~VehicleController() override;

    VehicleTuning tuning;
    /// -1 (full reverse) .. 1 (full throttle). Against the motion it brakes first.
    float motorInput = 0;
    /// -1 .. 1; positive steers right: toward +X when facing +Z (clockwise seen from above).
    float steerInput = 0;
    /// 0 (released) .. 1 (full brake).
    float brakeInput = 0;
    /// Top speed forward (units/s); reverse is tuning.reverseSpeedRatio of it.
    float maxSpeed = 30;
    /// Layers the wheels stand on: all but the cars' (8) and 12 by default.
    uint32_t groundMask = ~((1u << 8) | (1u << 12));

    /// Signed speed along the car's forward axis (units/s).
    float speed() const;
    /// Wheel `i` (0 front left, 1 front right, 2 rear left, 3 rear right) as of the last step.
    WheelPose wheelPose(int i) const;
    /// Wheels touching the ground at the last step.
    int wheelsTouching() const;
    /// Share of the four wheels standing on open ground at the last step (0 .. 1).
    float openGroundShare() const;
    bool isGrounded() const { return wheelsTouching() > 0; }
    /// Rpm-like 0..1 for the engine sound: rises through each of tuning.gears, revs with throttle.
    float engineLoad() const;
    /// Current angle of the front wheels (degrees, positive = right).
    float steerAngle() const { return steerAngle_; }
    /// The front wheels' angle (degrees) at full steering input when driving at `speed`.
    float steerLimit(float speed) const;
    /// Gives tuning.mass and tuning.centerOfMass to the Rigidbody and rebuilds the wheels; call
    /// after changing `tuning` once the car exists.
    void applyTuning();
    /// The car's body, or nullptr.
    Rigidbody* rigidbody() const;

    /// Adds a Rigidbody when missing and applies the tuning (engine hook).
    void awake() override;
    /// Starts driving at each physics step (engine hook).
    void onEnable() override;
    /// Stops; the wheels are rebuilt when enabled again (engine hook).
    void onDisable() override;

private:
    void step(float dt);
    void drive(float dt, float forwardSpeed);
    void lookAtGround();

    RaycastVehicle wheels_;
    std::array<WheelGround, 4> ground_{};
    bool rebuild_ = true;
    float steerAngle_ = 0;
    float engineLoad_ = 0;
};

}  // namespace hv
