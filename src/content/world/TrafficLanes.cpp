#include "content/world/TrafficLanes.h"

#include <algorithm>
#include <cmath>

namespace content::world {

using hv::Vector3;
using traffic::TrafficLane;

namespace {

/// Room a junction's roads need: a lane stops this far beyond the widest other road's edge.
constexpr float kJunctionClearance = 2.5f;
/// Where two roads simply continue each other the lanes are joined over this much.
constexpr float kJoinTrim = 3;
/// Dead ends: the turning loop reaches this far beyond the lane's end.
constexpr float kTurnReach = 6;
constexpr float kConnectorStep = 1.5f;
/// A turn across a junction tighter than this (two roads leaving at a narrow angle) is not
/// driven: a car would have to reverse to make it, and has other ways on.
constexpr float kMinTurnRadius = 4;

int trafficDegree(const RoadGraph& g, int node) {
    int n = 0;
    for (int e : g.nodes()[static_cast<size_t>(node)].edges)
        if (g.edges()[static_cast<size_t>(e)].traffic) ++n;
    return n;
}

/// How far a lane stops short of `node`.
float trimAt(const RoadGraph& g, int node, int edge) {
    const int degree = trafficDegree(g, node);
    if (degree <= 1) return 1;
    if (degree == 2) return kJoinTrim;
    float widest = 0;
    for (int e : g.nodes()[static_cast<size_t>(node)].edges) {
        const RoadEdge& other = g.edges()[static_cast<size_t>(e)];
        if (e != edge && other.traffic) widest = std::max(widest, other.halfWidth());
    }
    return widest + kJunctionClearance;
}

/// The stretch of a polyline between planar distances s0 and s1 from its start.
std::vector<Vector3> cut(const std::vector<Vector3>& pts, float s0, float s1) {
    std::vector<Vector3> out;
    float acc = 0;
    auto lerpAt = [&](size_t i, float s) {
        const float seg = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].z - pts[i].z);
        const float t = seg > 0 ? (s - acc) / seg : 0.0f;
        return Vector3::lerpUnclamped(pts[i], pts[i + 1], std::clamp(t, 0.0f, 1.0f));
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float seg = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].z - pts[i].z);
        const float a = acc, b = acc + seg;
        if (b >= s0 && a <= s1) {
            if (out.empty()) out.push_back(lerpAt(i, std::max(s0, a)));
            if (b <= s1)
                out.push_back(pts[i + 1]);
            else
                out.push_back(lerpAt(i, s1));
        }
        acc = b;
        if (acc > s1) break;
    }
    return out;
}

float length(const std::vector<Vector3>& pts) {
    float s = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        s += std::hypot(pts[i].x - pts[i - 1].x, pts[i].z - pts[i - 1].z);
    return s;
}

Vector3 direction(const Vector3& a, const Vector3& b) {
    const Vector3 d{b.x - a.x, 0, b.z - a.z};
    const float m = d.magnitude();
    return m > 1e-5f ? d / m : Vector3{0, 0, 1};
}

/// A cubic curve from the end of one lane to the start of the next, leaving and arriving
/// along the lanes.
std::vector<Vector3> connectorCurve(const Vector3& p0, const Vector3& t0, const Vector3& p3,
                                    const Vector3& t3, float handle) {
    const Vector3 p1 = p0 + t0 * handle;
    const Vector3 p2 = p3 - t3 * handle;
    const float chord = std::hypot(p3.x - p0.x, p3.z - p0.z) + 2 * handle;
    const int n = std::max(6, static_cast<int>(chord / kConnectorStep));
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1 - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                      p3 * (t * t * t));
    }
    return out;
}

struct LaneEnd {
    int lane;  ///< index in the network
    int edge;
    int rank;  ///< 0 next to the centre line, outward from there
};

}  // namespace

traffic::TrafficNetwork buildTrafficNetwork(const RoadGraph& g) {
    traffic::TrafficNetwork net;
    const size_t nodeCount = g.nodes().size();
    net.junctionCount = static_cast<int>(nodeCount);
    for (const RoadNode& n : g.nodes())
        net.junctionCentres.push_back(n.position);
    std::vector<std::vector<LaneEnd>> arriving(nodeCount), leaving(nodeCount);

    for (size_t ei = 0; ei < g.edges().size(); ++ei) {
        const RoadEdge& e = g.edges()[ei];
        if (!e.traffic || e.points.size() < 2) continue;
        int rankForward = 0, rankBackward = 0;
        for (const Lane& lane : e.lanes()) {
            const int start = lane.direction > 0 ? e.from : e.to;
            const int end = lane.direction > 0 ? e.to : e.from;
            const std::vector<Vector3> full = g.lanePath(static_cast<int>(ei), lane);
            const float len = length(full);
            float a = trimAt(g, start, static_cast<int>(ei));
            float b = trimAt(g, end, static_cast<int>(ei));
            // A road too short for both cuts keeps its middle.
            if (a + b > len - 2) {
                const float k = std::max(0.0f, len - 2) / std::max(1e-3f, a + b);
                a *= k;
                b *= k;
            }
            TrafficLane l;
            l.points = cut(full, a, len - b);
            l.speedLimit = e.speedLimit;
            if (trafficDegree(g, end) >= 3) {
                l.junction = end;
                l.approach = static_cast<int>(ei) * 2 + (lane.direction > 0 ? 1 : 0);
            }
            if (g.nodes()[static_cast<size_t>(end)].trafficLights && l.points.size() >= 2) {
                const Vector3 d = direction(l.points[l.points.size() - 2], l.points.back());
                l.signal = std::fabs(d.z) >= std::fabs(d.x) ? kSignalAvenue : kSignalMainRoad;
            }
            const int id = static_cast<int>(net.lanes.size());
            const int rank = lane.direction > 0 ? rankForward++ : rankBackward++;
            net.lanes.push_back(std::move(l));
            arriving[static_cast<size_t>(end)].push_back({id, static_cast<int>(ei), rank});
            leaving[static_cast<size_t>(start)].push_back({id, static_cast<int>(ei), rank});
        }
    }

    for (size_t node = 0; node < nodeCount; ++node) {
        const bool deadEnd = trafficDegree(g, static_cast<int>(node)) <= 1;
        const bool junction = trafficDegree(g, static_cast<int>(node)) >= 3;
        for (const LaneEnd& in : arriving[node]) {
            // The outgoing lanes of each other road, the one of the same rank (or the
            // outermost there is); at a dead end, the way back.
            std::vector<const LaneEnd*> choice;
            for (const LaneEnd& out : leaving[node]) {
                if ((out.edge == in.edge) != deadEnd) continue;
                const LaneEnd* best = nullptr;
                for (const LaneEnd& o : leaving[node])
                    if (o.edge == out.edge && o.rank <= in.rank && (!best || o.rank > best->rank))
                        best = &o;
                if (best == &out) choice.push_back(best);
            }
            for (const LaneEnd* out : choice) {
                const TrafficLane& a = net.lanes[static_cast<size_t>(in.lane)];
                const TrafficLane& b = net.lanes[static_cast<size_t>(out->lane)];
                if (a.points.size() < 2 || b.points.size() < 2) continue;
                const Vector3 p0 = a.points.back();
                const Vector3 t0 = direction(a.points[a.points.size() - 2], p0);
                const Vector3 p3 = b.points.front();
                const Vector3 t3 = direction(p3, b.points[1]);
                const float cosTurn = std::clamp(t0.x * t3.x + t0.z * t3.z, -1.0f, 1.0f);
                const float chord = std::hypot(p3.x - p0.x, p3.z - p0.z);
                // The radius of the arc through both ends along the two lanes.
                const float halfTurn = 0.5f * std::acos(cosTurn);
                const float radius = chord / std::max(1e-3f, 2 * std::sin(halfTurn));
                if (!deadEnd && (cosTurn < -0.8f || radius < kMinTurnRadius)) continue;
                TrafficLane c;
                c.points = connectorCurve(p0, t0, p3, t3, deadEnd ? kTurnReach : 0.45f * chord);
                c.connector = true;
                c.spawnable = false;
                c.junction = junction ? static_cast<int>(node) : -1;
                c.speedLimit = std::min(a.speedLimit, b.speedLimit);
                c.next.push_back(out->lane);
                const int id = static_cast<int>(net.lanes.size());
                net.lanes.push_back(std::move(c));
                net.lanes[static_cast<size_t>(in.lane)].next.push_back(id);
            }
        }
    }
    net.finalize();
    return net;
}

}  // namespace content::world
