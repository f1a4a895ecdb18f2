#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/PathGeometry.h"
#include "engine/math/Vector3.h"

namespace content::world {

/// What a road is for; sets its width, markings and whether traffic uses it.
enum class RoadKind {
    Country,  ///< two lanes, dashed centre line
    Ring,     ///< the ring road: two wide lanes
    Highway,  ///< the long straight: two lanes each way
    Street,   ///< village street: two narrow lanes
    Taxiway,  ///< airfield apron and runway: no traffic
};

/// A stretch of an edge carried by a bridge, by distance along the edge.
struct BridgeSpan {
    float start = 0;
    float end = 0;
};

/// One lane of an edge: its sideways offset from the centre line (positive to the right of the
/// edge's own direction) and the way it runs (+1 from `from` to `to`, -1 back).
struct Lane {
    float offset = 0;
    int direction = 1;
};

struct RoadNode {
    std::string name;
    hv::Vector3 position;
    std::vector<int> edges;      ///< edges that start or end here
    bool trafficLights = false;  ///< a signalled crossing
};

struct RoadEdge {
    std::string name;
    int from = -1;
    int to = -1;
    RoadKind kind = RoadKind::Country;
    int lanesForward = 1;   ///< lanes running from `from` to `to`
    int lanesBackward = 1;  ///< lanes running back
    float laneWidth = 3.5f;
    float shoulder = 0.5f;            ///< asphalt beyond the outer lane lines
    bool traffic = true;              ///< traffic cars may drive it
    float speedLimit = 22;            ///< units per second
    std::vector<hv::Vector3> points;  ///< centre line from `from` to `to`, with heights
    std::vector<float> along;         ///< planar distance from the start at each point
    std::vector<BridgeSpan> bridges;

    float length() const { return along.empty() ? 0.0f : along.back(); }
    /// Half of the asphalt width.
    float halfWidth() const {
        return laneWidth * 0.5f * static_cast<float>(lanesForward + lanesBackward) + shoulder;
    }
    /// Forward lanes (right of the centre line) first, innermost first, then backward lanes.
    std::vector<Lane> lanes() const;
    bool onBridge(float distanceAlong) const;
};

/// Nearest road point to a place.
struct RoadHit {
    int edge = -1;  ///< -1: no road within the search distance
    int segment = 0;
    float t = 0;
    float along = 0;      ///< distance from the edge's start
    float distance = 0;   ///< planar distance to the centre line
    hv::Vector3 point;    ///< on the centre line, with its height
    hv::Vector3 tangent;  ///< unit direction of the edge there (from -> to)
};

/// The road network of the world: nodes (junctions and road ends) joined by edges that carry
/// their centre line, lanes and bridges. Built once with the world and kept for the traffic and
/// the autopilot, which drive its lanes.
class RoadGraph {
public:
    int addNode(std::string name, Vec2 position, bool trafficLights = false);
    /// Adds an edge whose centre line runs from node `from` through `path` (whose first and last
    /// points should be the nodes' positions) to node `to`.
    int addEdge(RoadEdge edge, std::vector<hv::Vector3> path);
    /// Builds the search index; call after the last edge and after heights change.
    void finalize();

    const std::vector<RoadNode>& nodes() const { return nodes_; }
    const std::vector<RoadEdge>& edges() const { return edges_; }
    std::vector<RoadEdge>& mutableEdges() { return edges_; }
    std::vector<RoadNode>& mutableNodes() { return nodes_; }
    int findNode(const std::string& name) const;
    int findEdge(const std::string& name) const;

    /// Nearest centre-line point within `maxDistance` (planar); edge -1 when none.
    RoadHit nearest(hv::Vector3 p, float maxDistance = 200) const;
    /// Planar distance from p to the asphalt edge of the nearest road (0 on the road).
    float distanceToRoad(hv::Vector3 p) const;
    /// True when p lies on asphalt (planar test).
    bool onRoad(hv::Vector3 p) const { return distanceToRoad(p) <= 0; }

    /// Point and unit direction of an edge at `along` units from its start (clamped).
    hv::Vector3 pointAt(int edge, float along) const;
    hv::Vector3 tangentAt(int edge, float along) const;
    /// Points of one lane in its own driving direction, offset from the centre line.
    std::vector<hv::Vector3> lanePath(int edge, const Lane& lane) const;
    /// The lane of `edge` that runs the way of `heading` (a planar direction), the one next to
    /// the centre line when there are several; its point at `along`.
    struct LanePose {
        Lane lane;
        hv::Vector3 position;
        float yaw = 0;  ///< degrees, the engine's yaw convention
    };
    LanePose lanePose(int edge, float along, hv::Vector3 heading) const;

    /// Sum of the lengths of the edges.
    float totalLength() const;

private:
    std::vector<RoadNode> nodes_;
    std::vector<RoadEdge> edges_;
    std::unique_ptr<SegmentIndex> index_;
};

/// Yaw (degrees, 0 along +z, 90 along +x) of a planar direction.
float yawOf(hv::Vector3 direction);
/// Unit planar direction of a yaw.
hv::Vector3 directionOf(float yawDeg);
/// Planar right-hand side of a direction (the engine's convention: right of +z is +x).
inline hv::Vector3 rightOf(hv::Vector3 d) {
    return hv::Vector3{d.z, 0, -d.x}.normalized();
}

}  // namespace content::world
