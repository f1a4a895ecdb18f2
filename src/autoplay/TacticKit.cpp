/*
 * Builds one continuous path from the car through a list of waypoints and gives it to the driver
 * with its speed limits. Each leg starts from the place and heading the previous one left behind,
 * so the order of the targets shapes the route. Planar helpers ignore height, both here and for
 * the tactics that call them.
 */
#include "autoplay/TacticKit.h"

#include <cmath>

#include "autoplay/RoutePlanner.h"
#include "autoplay/TrafficSense.h"
#include "content/world/RoadNetwork.h"
#include "platform/vehicle/VehicleController.h"

namespace autoplay {

using hv::Vector3;

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

Vector3 flatDirection(const Vector3& from, const Vector3& to) {
    const Vector3 d{to.x - from.x, 0, to.z - from.z};
    const float m = d.magnitude();
    // The threshold keeps a near-zero length from being divided by.
    return m > 1e-4f ? d / m : Vector3{0, 0, 1};
}

namespace {

/// Off the centre line, the lanes of two roads meet in a kink at their junction: the points
/// near the junction are left out, so the route turns across it on a diagonal as a driver does.
bool cutsCorner(const world::RoadGraph& roads, const Vector3& p, float laneOffset) {
    if (laneOffset == 0) return false;
    // An offset of 1.75 clears points within 6.75 units of a node. A node with a single edge has
    // no second lane to meet, so its points stay.
    for (const world::RoadNode& n : roads.nodes())
        if (n.edges.size() >= 2 && planar(n.position, p) < laneOffset + 5) return true;
    return false;
}

}  // namespace

bool driveThrough(TacticFrame& frame, const std::vector<Waypoint>& targets,
                  const ThroughOptions& options) {
    const world::RoadGraph* roads = world::RoadNetwork::find();
    if (!roads || targets.empty()) return false;

    Vector3 at = frame.car.transform().position();
    Vector3 heading = frame.car.transform().forward();
    std::vector<Vector3> points{at};
    std::vector<SpeedCap> caps;
    RouteOptions lanes;
    lanes.laneOffset = TrafficSense::laneOffset();
    lanes.turnBackCost = options.turnBackCost;
    auto leg = [&](const Vector3& to) {
        const std::vector<Vector3> route = planar(at, to) < options.directLeg
                                               ? std::vector<Vector3>{at, to}
                                               : planRoute(*roads, at, heading, to, lanes);
        // Starts at 1 because the route's first point is already the end of the path so far. The
        // last point is the target and is kept even beside a junction.
        for (size_t i = 1; i < route.size(); ++i)
            if (i + 1 == route.size() || !cutsCorner(*roads, route[i], lanes.laneOffset))
                points.push_back(route[i]);
        // Searches back for the last pair over 0.5 units apart, since closer points give an
        // unreliable direction; if there is none, the earlier heading stands.
        for (size_t i = points.size() - 1; i > 0; --i)
            if (planar(points[i - 1], points[i]) > 0.5f) {
                heading = flatDirection(points[i - 1], points[i]);
                break;
            }
        at = to;
    };
    for (const Waypoint& w : targets) {
        leg(w.at);
        if (std::isfinite(w.cap)) caps.push_back({w.at, w.cap, 4});
    }
    // The end speed applies where the path ends, so this extra leg moves that end beyond the last
    // target and the car need not brake for it.
    if (!options.stop) leg(at + heading * options.runOut);

    SpeedLimits limits;
    limits.topSpeed = options.topSpeed;
    if (limits.topSpeed <= 0) {
        const auto* vehicle = frame.car.getComponent<hv::VehicleController>();
        limits.topSpeed = vehicle ? vehicle->maxSpeed : SpeedLimits{}.topSpeed;
    }
    limits.endSpeed = options.endSpeed;
    frame.driver.follow(&frame.car, DrivePath(points, limits, caps));
    return true;
}

}  // namespace autoplay
