#pragma once

#include <limits>
#include <vector>

#include "autoplay/MissionTactic.h"
#include "autoplay/RoutePlanner.h"
#include "engine/math/Vector3.h"

namespace autoplay {

/// Planar (x, z) distance.
float planar(const hv::Vector3& a, const hv::Vector3& b);
/// Unit planar direction from `from` to `to` (+Z when they coincide).
hv::Vector3 flatDirection(const hv::Vector3& from, const hv::Vector3& to);

/// A place a drive goes through, with the speed allowed there.
struct Waypoint {
    hv::Vector3 at;
    float cap = std::numeric_limits<float>::infinity();
};

/// How `driveThrough` joins and ends its targets.
struct ThroughOptions {
    /// Stop at the last target; otherwise run on past it by `runOut` along the last heading.
    bool stop = false;
    float runOut = 60;
    /// Targets closer than this to the one before are joined straight, not by the roads.
    float directLeg = 30;
    /// Top speed; 0 takes the car's own maximum.
    float topSpeed = 0;
    /// Speed wanted at the end of the path.
    float endSpeed = 0;
    /// Extra cost (units) of a route that starts against the car's heading.
    float turnBackCost = RouteOptions{}.turnBackCost;
};

/// Points the driver along the world's roads from the car through `targets` in order, each leg
/// planned from the way the last one ended, with each target's speed cap. False when there is
/// no road network or no target.
bool driveThrough(TacticFrame& frame, const std::vector<Waypoint>& targets,
                  const ThroughOptions& options = {});

}  // namespace autoplay
