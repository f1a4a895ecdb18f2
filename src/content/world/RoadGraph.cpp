/*
 * Stores the road network as nodes and edges that refer to each other by index, and answers
 * questions about position, direction and lanes on it. Nodes are added first, then edges between
 * them, then finalize() builds the spatial index that nearest() and distanceToRoad() depend on.
 * The other queries walk an edge by its planar distance from the start, using the cumulative
 * lengths in along. Lane positions come from shifting centre-line points sideways, with positive
 * offsets to the right of the edge's own direction.
 */
#include "content/world/RoadGraph.h"

#include <algorithm>
#include <cmath>

#include "content/world/WorldBounds.h"
#include "engine/math/Mathf.h"

namespace content::world {

float yawOf(hv::Vector3 d) {
    return std::atan2(d.x, d.z) * hv::mathf::RAD2DEG;
}

hv::Vector3 directionOf(float yawDeg) {
    const float a = yawDeg * hv::mathf::DEG2RAD;
    return {std::sin(a), 0, std::cos(a)};
}

std::vector<Lane> RoadEdge::lanes() const {
    // Across the road from its left edge: the backward lanes, the dividing line, then the
    // forward lanes; index 0 of each direction is next to the dividing line.
    const float w = laneWidth;
    // Offset of the line between the two directions, measured from the middle of the road. Two
    // lanes of 3.75 each way put it at 0, with forward lanes at 1.875 and 5.625 and backward ones
    // mirrored; two forward lanes of 3.5 alone put it at -3.5, with lanes at -1.75 and 1.75.
    const float divider = -0.5f * w * static_cast<float>(lanesForward + lanesBackward) +
                          w * static_cast<float>(lanesBackward);
    std::vector<Lane> out;
    for (int i = 0; i < lanesForward; ++i)
        out.push_back({divider + (static_cast<float>(i) + 0.5f) * w, 1});
    for (int i = 0; i < lanesBackward; ++i)
        out.push_back({divider - (static_cast<float>(i) + 0.5f) * w, -1});
    return out;
}

bool RoadEdge::onBridge(float d) const {
    for (const BridgeSpan& b : bridges)
        if (d >= b.start && d <= b.end) return true;
    return false;
}

int RoadGraph::addNode(std::string name, Vec2 position, bool trafficLights) {
    RoadNode n;
    n.name = std::move(name);
    n.position = {position.x, 0, position.y};
    n.trafficLights = trafficLights;
    nodes_.push_back(std::move(n));
    return static_cast<int>(nodes_.size()) - 1;
}

// from and to must already be valid node indices, since both nodes record the new edge here. The
// lengths are filled in at once so that length() works before finalize().
int RoadGraph::addEdge(RoadEdge edge, std::vector<hv::Vector3> path) {
    edge.points = std::move(path);
    edge.along = cumulativeLength(edge.points);
    const int id = static_cast<int>(edges_.size());
    nodes_[static_cast<size_t>(edge.from)].edges.push_back(id);
    // An edge that returns to its own node is listed there once.
    if (edge.to != edge.from) nodes_[static_cast<size_t>(edge.to)].edges.push_back(id);
    edges_.push_back(std::move(edge));
    return id;
}

void RoadGraph::finalize() {
    // Built afresh because the index points at each edge's points vector, and adding an edge can
    // move the edges in memory. With 40-unit cells, a 200-unit query spans up to 11 by 11 cells.
    index_ = std::make_unique<SegmentIndex>(-kWorldHalf, -kWorldHalf, 2 * kWorldHalf, 40.0f);
    for (size_t i = 0; i < edges_.size(); ++i) {
        edges_[i].along = cumulativeLength(edges_[i].points);
        index_->addPath(static_cast<int>(i), edges_[i].points);
    }
}

int RoadGraph::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

int RoadGraph::findEdge(const std::string& name) const {
    for (size_t i = 0; i < edges_.size(); ++i)
        if (edges_[i].name == name) return static_cast<int>(i);
    return -1;
}

RoadHit RoadGraph::nearest(hv::Vector3 p, float maxDistance) const {
    RoadHit out;
    if (!index_) return out;
    const SegmentIndex::Hit h = index_->nearest(flat(p), maxDistance);
    // A miss leaves the default result, whose distance is 0, so callers have to test edge.
    if (h.path < 0) return out;
    const RoadEdge& e = edges_[static_cast<size_t>(h.path)];
    const hv::Vector3& a = e.points[static_cast<size_t>(h.segment)];
    const hv::Vector3& b = e.points[static_cast<size_t>(h.segment) + 1];
    out.edge = h.path;
    out.segment = h.segment;
    out.t = h.t;
    out.distance = h.distance;
    out.along = e.along[static_cast<size_t>(h.segment)] +
                h.t * (e.along[static_cast<size_t>(h.segment) + 1] -
                       e.along[static_cast<size_t>(h.segment)]);
    out.point = hv::Vector3::lerpUnclamped(a, b, h.t);
    out.tangent = hv::Vector3{b.x - a.x, 0, b.z - a.z}.normalized();
    return out;
}

float RoadGraph::distanceToRoad(hv::Vector3 p) const {
    if (!index_) return hv::mathf::INF;
    float best = hv::mathf::INF;
    const float r = 200;
    // The nearest centre line need not belong to the nearest asphalt, so every nearby segment is
    // compared after taking off its half width. A point 10 from a road of half width 4 and 14 from
    // one of half width 12.5 is 1.5 from asphalt. Segments reported twice do not change the
    // minimum.
    index_->forEachNear(flat(p), r, [&](int path, int seg) {
        const RoadEdge& e = edges_[static_cast<size_t>(path)];
        const Vec2 a = flat(e.points[static_cast<size_t>(seg)]);
        const Vec2 b = flat(e.points[static_cast<size_t>(seg) + 1]);
        const Vec2 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0 ? hv::mathf::clamp01(Vec2::dot(flat(p) - a, ab) / len2) : 0.0f;
        const float d = (a + ab * t - flat(p)).magnitude() - e.halfWidth();
        best = std::min(best, d);
    });
    return std::max(best, 0.0f);
}

hv::Vector3 RoadGraph::pointAt(int edge, float d) const {
    const RoadEdge& e = edges_[static_cast<size_t>(edge)];
    if (e.points.empty()) return {};
    d = hv::mathf::clamp(d, 0.0f, e.length());
    // Finds the last point at or before d. With along 0, 10, 20, d = 10 starts segment 1 at t = 0;
    // d = 20 would give index 2, so the cap at size - 2 keeps segment 1 with t = 1.
    const auto it = std::upper_bound(e.along.begin(), e.along.end(), d);
    const size_t i =
        std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - e.along.begin() - 1, 0)),
                 e.points.size() - 2);
    const float span = e.along[i + 1] - e.along[i];
    const float t = span > 0 ? (d - e.along[i]) / span : 0.0f;
    return hv::Vector3::lerpUnclamped(e.points[i], e.points[i + 1], t);
}

hv::Vector3 RoadGraph::tangentAt(int edge, float d) const {
    const RoadEdge& e = edges_[static_cast<size_t>(edge)];
    // The direction is taken across 2 units on each side, which evens out the kinks between
    // samples; at an end of the edge only the inner side remains.
    const float h = 2.0f;
    const hv::Vector3 a = pointAt(edge, std::max(0.0f, d - h));
    const hv::Vector3 b = pointAt(edge, std::min(e.length(), d + h));
    return hv::Vector3{b.x - a.x, 0, b.z - a.z}.normalized();
}

std::vector<hv::Vector3> RoadGraph::lanePath(int edge, const Lane& lane) const {
    const RoadEdge& e = edges_[static_cast<size_t>(edge)];
    std::vector<hv::Vector3> out;
    out.reserve(e.points.size());
    for (size_t i = 0; i < e.points.size(); ++i) {
        const hv::Vector3 t = tangentAt(edge, e.along[i]);
        out.push_back(e.points[i] + rightOf(t) * lane.offset);
    }
    // Reversed only after the shift, because offsets are relative to the edge's direction and not
    // the lane's.
    if (lane.direction < 0) std::reverse(out.begin(), out.end());
    return out;
}

RoadGraph::LanePose RoadGraph::lanePose(int edge, float d, hv::Vector3 heading) const {
    const RoadEdge& e = edges_[static_cast<size_t>(edge)];
    const hv::Vector3 t = tangentAt(edge, d);
    // A heading exactly across the road counts as forward.
    const int dir = hv::Vector3::dot(t, heading) >= 0 ? 1 : -1;
    Lane chosen;
    bool found = false;
    for (const Lane& l : e.lanes()) {
        if (l.direction != dir) continue;
        // The lane of that direction next to the centre line.
        if (!found || std::fabs(l.offset) < std::fabs(chosen.offset)) {
            chosen = l;
            found = true;
        }
    }
    // On a road with no lane in the wanted direction the first lane is used, and the yaw then
    // follows that lane rather than the heading. The edge must have at least one lane.
    if (!found) chosen = e.lanes().front();
    LanePose pose;
    pose.lane = chosen;
    pose.position = pointAt(edge, d) + rightOf(t) * chosen.offset;
    pose.yaw = yawOf(t * static_cast<float>(chosen.direction));
    return pose;
}

float RoadGraph::totalLength() const {
    float sum = 0;
    for (const RoadEdge& e : edges_)
        sum += e.length();
    return sum;
}

}  // namespace content::world
