#pragma once

#include <memory>

#include "autoplay/CarDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace autoplay {

/// What a tactic sees in one frame of a running mission.
struct TacticFrame {
    hv::Engine& engine;
    hv::GameObject& car;      ///< the player's car ("Player")
    hv::GameObject& mission;  ///< the mission template's "Mission" object
    CarDriver& driver;        ///< drives the car along a path through the keyboard's axes
    float now = 0;            ///< simulated seconds
    float sinceGo = 0;        ///< seconds since the loading dialog's go button
};

/// How the autopilot plays one kind of mission. The run calls `plan` once the mission has
/// started and again when the car strays from its path or sticks; `steer` every frame before the
/// driver drives, for tactics that chase a moving target or take the axes themselves.
class MissionTactic {
public:
    virtual ~MissionTactic() = default;
    /// Plans the drive, usually by `frame.driver.follow(...)`.
    virtual void plan(TacticFrame& frame) = 0;
    /// True when the tactic set the axes itself this frame (the driver then does not drive).
    virtual bool steer(TacticFrame& /*frame*/) { return false; }
    /// Whether the run re-plans when the car strays from the path or stands still for a while.
    virtual bool replansWhenStuck() const { return true; }
    /// What the mission measured (position, wrecked cars, distances...), as the members of the
    /// report's "measured" object.
    virtual void writeMeasured(hv::JsonWriter& /*j*/) const {}
};

/// The tactic for the mission whose "Mission" object is `mission`: the first kind in the
/// table that recognises it, else the route through checkpoints and goal. Never null.
std::unique_ptr<MissionTactic> tacticFor(hv::GameObject& mission);

}  // namespace autoplay
