#pragma once

#include <limits>

#include "autoplay/DrivePath.h"
#include "autoplay/TrafficSense.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hv {
class Input;
}

namespace autoplay {

/// Drives the player's car along a DrivePath through the same command path as the keyboard:
/// it holds the input axes "Vertical" and "Horizontal", which the car's keyboard input hands to
/// its commands each frame. It steers by pure pursuit of a point ahead on the path, scaled to the
/// car's own steering range and response curves, and holds the path's planned speed (throttle
/// against the motion brakes). A path can be driven in reverse.
class CarDriver {
public:
    /// Drives `car` ("Player") along `path`; `reverse` drives it backwards.
    void follow(hv::GameObject* car, DrivePath path, bool reverse = false);
    /// Lets go of both axes.
    void release(hv::Input& input);
    /// Works out and holds the axes for the coming frame. False once the path's end is reached
    /// (the axes are then released) or without a car.
    bool drive(hv::Input& input);

    /// Holds the car to at most `unitsPerSecond` (a target that moves sets it each frame);
    /// infinity lifts the cap.
    void capSpeed(float unitsPerSecond) { cap_ = unitsPerSecond; }

    bool active() const { return active_; }
    const DrivePath& path() const { return path_; }
    /// Index of the path point nearest the car at the last drive().
    size_t progress() const { return index_; }
    /// Planar distance from the car to that point.
    float offPath() const { return offPath_; }
    /// The car's signed forward speed at the last drive(), units per second.
    float speed() const { return speed_; }

private:
    float steering(hv::GameObject& car, const hv::Vector3& target, float speed) const;
    float throttle(hv::GameObject& car, float wanted) const;

    hv::Ref<hv::GameObject> car_;
    DrivePath path_;
    TrafficSense traffic_;
    bool trafficStop_ = false;  ///< standing traffic ahead holds the car at this frame
    bool reverse_ = false;
    bool active_ = false;
    size_t index_ = 0;
    float offPath_ = 0;
    float speed_ = 0;
    float cap_ = std::numeric_limits<float>::infinity();
};

}  // namespace autoplay
