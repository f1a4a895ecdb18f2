#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace traffic {

class TrafficSystem;

/// The driver's unit of length: speeds reported through the car-speed handler are in these
/// per second (1.5 world units, the game's "display metre").
inline constexpr float kDriverUnit = 1.5f;

/// How every computer driver drives; one shared definition per traffic system.
struct DriverTuning {
    float fullSteerYawRate = 150;  ///< degrees per second the car turns at steering 1
    float lookAheadMin = 4;        ///< pure-pursuit distance at standstill (units)
    float lookAheadPerSpeed = 0.45f;
    float lookAheadMax = 14;
    float lateralAccel = 3.5f;  ///< sideways acceleration allowed in curves (units/s²)
    float plannedDecel = 6;     ///< deceleration planned for when stopping (units/s²)
    float minGap = 3;           ///< bumper-to-bumper gap kept at a standstill
    float playerGap = 7;        ///< ... behind the player, who may roll back
    float headway = 0.9f;       ///< seconds of travel kept as extra gap
    float followRange = 60;     ///< how far ahead other cars and the player are looked for
    float speedMargin = 0.4f;   ///< brakes when faster than the wanted speed by this much
    float nearRange = 60;       ///< within this of the player the car is "near"
    float farRange = 75;        ///< beyond this it is "far" again
};

/// The driver of one traffic car, on the car's own object. The car registers its handlers
/// (before its first frame): listeners of each drive command and of the car-speed query, and
/// the single near-range and far-range handlers. The traffic system runs the driver once per
/// physics step: it follows its lane a little ahead of the car, keeps its gap to what is in
/// front, slows for curves, waits at red lights and for its turn at junctions, and hands
/// steering (-1 left .. 1 right), brake and throttle (0..1) to the car. The car reports a crash
/// by setting `crashed`; from then on the driver gives no commands.
class TrafficDriver : public hv::Component {
public:
    using AIUpdateHandler = std::function<void(float steering, float brake, float throttle,
                                               bool isUpSideDown, float deltaTime)>;
    using CarSpeedHandler = std::function<float()>;
    using RangeHandler = std::function<void()>;

    /// Adds a listener of the drive commands (each physics step while driven).
    void addAIUpdateListener(AIUpdateHandler h) { aiUpdate_.push_back(std::move(h)); }
    /// Adds a listener asked for the car's speed, in driver units per second (kDriverUnit).
    void addCarSpeedListener(CarSpeedHandler h) { carSpeed_.push_back(std::move(h)); }
    /// Replaces the handler called when the car comes within the near range of the player.
    void setCloserRangeHandler(RangeHandler h) { closer_ = std::move(h); }
    /// Replaces the handler called when the car leaves the near range.
    void setFarRangeHandler(RangeHandler h) { far_ = std::move(h); }

    /// The car's number: its place in the traffic system's pool (0, 1, ...).
    int carNumber() const { return carNumber_; }
    /// The system numbers its pool; a car driven by hand (tools, tests) may be given one.
    void setCarNumber(int n) { carNumber_ = n; }

    /// Hands one command to every drive listener (the system does this each physics step;
    /// tools and tests may drive a car by hand the same way).
    void command(float steering, float brake, float throttle, bool upSideDown, float dt);
    /// The car's speed as its listeners report it (driver units per second; 0 without one).
    float askSpeed() const;
    /// Enters (true) or leaves the near range, calling the matching handler on a change.
    void setNear(bool n);
    /// Set by the car when it is knocked out of traffic; cleared when the car is reused.
    bool crashed = false;

    /// Footprint of the car (units), set by the car's template: half its length and width.
    float halfLength = 2.3f;
    float halfWidth = 0.9f;

    /// Where the driver is: its lane (-1 while not driving) and distance along it.
    int lane() const { return lane_; }
    float along() const { return along_; }
    /// World speed of the car at the last step (units per second).
    float speed() const { return speed_; }
    /// True while the car is within the near range of the player.
    bool near() const { return near_; }
    /// Why the car held back at the last step.
    enum class Hold { None, Car, Player, Signal, Junction, Curve };
    Hold hold() const { return hold_; }
    /// The pool number of the car it held back for at the last step (-1: none, or not a car).
    int leader() const { return leader_; }
    /// Seconds the car has been standing still.
    float stoppedFor() const { return stoppedFor_; }
    /// The last commands handed to the car.
    float steering() const { return steering_; }
    float brake() const { return brake_; }

private:
    friend class TrafficSystem;

    void resetFor(int lane, float along);

    std::vector<AIUpdateHandler> aiUpdate_;
    std::vector<CarSpeedHandler> carSpeed_;
    RangeHandler closer_, far_;

    int carNumber_ = 0;
    int lane_ = -1;
    float along_ = 0;
    std::array<int, 3> route_{-1, -1, -1};  ///< the lanes after this one, in order
    int holding_ = -1;                      ///< junction whose turn this car holds
    float speed_ = 0;
    float steering_ = 0, brake_ = 0;
    float stoppedFor_ = 0;
    float crashedFor_ = 0;
    Hold hold_ = Hold::None;
    int leader_ = -1;
    bool near_ = false;
    bool active_ = false;
    int nextInLane_ = -1;  ///< the system's per-lane list
};

}  // namespace traffic
