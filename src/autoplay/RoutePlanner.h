#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace content::world {
class RoadGraph;
}

namespace autoplay {

namespace world = content::world;

/// What a route may do.
struct RouteOptions {
    /// Sideways offset of the route from the centre line, to the right of the direction of
    /// travel (0 drives the centre line).
    float laneOffset = 0;
    /// Extra cost (units) of a route that starts against the car's heading: it needs a turn.
    float turnBackCost = 2000;
    /// Places farther than this from any road are reached in a straight line.
    float roadSearch = 60;
};

/// Shortest road route from `from` (a car heading along `heading`) to `to`: the centre lines of
/// the edges it follows, from the road point nearest `from` to the one nearest `to`, then `to`
/// itself. The first point is `from`. Without a road near either end the route is the straight
/// line. Heights are those of the road.
std::vector<hv::Vector3> planRoute(const world::RoadGraph& roads, const hv::Vector3& from,
                                   const hv::Vector3& heading, const hv::Vector3& to,
                                   const RouteOptions& options = {});

/// `laps` times round the ring road in the lane of its own direction, from a little way past
/// the node "RingN-100". Every lap passes over each point of the loop, so the last point lies
/// beside the road: a drive along it never counts as arrived on the way round. Empty without
/// a ring.
std::vector<hv::Vector3> ringLaps(const world::RoadGraph& roads, int laps);

}  // namespace autoplay
