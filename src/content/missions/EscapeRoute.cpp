/*
 * Builds an evenly spaced driving line through a list of named junctions, keeping to the outer
 * lane on the right. The road points of each leg are shifted sideways and joined, the result is
 * cut between the points nearest the start and the target, and the cut is resampled at a fixed
 * step. An empty result means that no usable way forward was found.
 */
#include "content/missions/EscapeRoute.h"

#include <cmath>

#include "content/world/PathGeometry.h"

namespace content::missions {

namespace {

using hv::Vector3;

/// The edge between two nodes and whether it runs from `a` to `b`.
struct Leg {
    int edge = -1;
    bool forward = true;
};

// Takes the first edge joining the two nodes; edge -1 means they are not neighbours.
Leg legBetween(const world::RoadGraph& roads, int a, int b) {
    for (int e : roads.nodes()[static_cast<size_t>(a)].edges) {
        const world::RoadEdge& edge = roads.edges()[static_cast<size_t>(e)];
        if (edge.from == a && edge.to == b) return {e, true};
        if (edge.from == b && edge.to == a) return {e, false};
    }
    return {};
}

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

// The step must be greater than zero, or the resampling loop would never end.
std::vector<Vector3> escapeRoute(const world::RoadGraph& roads,
                                 const std::vector<const char*>& junctions, Vector3 from,
                                 Vector3 to, float step) {
    // The lane line, leg by leg, each moved to the right of its own way of travel.
    std::vector<Vector3> line;
    for (size_t i = 0; i + 1 < junctions.size(); ++i) {
        const int a = roads.findNode(junctions[i]), b = roads.findNode(junctions[i + 1]);
        if (a < 0 || b < 0) continue;
        const Leg leg = legBetween(roads, a, b);
        // A missing leg is skipped, not fatal: the line then runs straight on to the next leg
        // found.
        if (leg.edge < 0) continue;
        const world::RoadEdge& e = roads.edges()[static_cast<size_t>(leg.edge)];
        const int lanes = leg.forward ? e.lanesForward : e.lanesBackward;
        // Middle of the outermost lane: two lanes of 3.5 give 3.5 * 1.5 = 5.25 from the centre
        // line.
        const float offset = e.laneWidth * (static_cast<float>(lanes) - 0.5f);
        std::vector<Vector3> pts = e.points;
        if (!leg.forward) pts.assign(e.points.rbegin(), e.points.rend());
        for (size_t k = 0; k < pts.size(); ++k) {
            const Vector3 ahead = pts[std::min(k + 1, pts.size() - 1)];
            const Vector3 behind = pts[k > 0 ? k - 1 : 0];
            Vector3 dir{ahead.x - behind.x, 0, ahead.z - behind.z};
            if (dir.magnitude() < 1e-4f) continue;
            const Vector3 p = pts[k] + world::rightOf(dir) * offset;
            if (!line.empty() && planar(line.back(), p) < 0.5f) continue;
            line.push_back(p);
        }
    }
    if (line.size() < 2) return {};

    // From the point nearest `from` to the point nearest `to`, resampled.
    const world::PathHit start = world::nearestOnPath(line, world::flat(from));
    const world::PathHit end = world::nearestOnPath(line, world::flat(to));
    // A getaway point behind the start is no way to flee.
    if (end.segment < start.segment || (end.segment == start.segment && end.t <= start.t))
        return {};
    const auto pointOf = [&](const world::PathHit& h) {
        const Vector3& a = line[static_cast<size_t>(h.segment)];
        const Vector3& b = line[static_cast<size_t>(h.segment) + 1];
        return a + (b - a) * h.t;
    };
    // From segment 2 to segment 5 the corners 3, 4 and 5 are kept between the two end points.
    std::vector<Vector3> cut{pointOf(start)};
    for (int k = start.segment + 1; k <= end.segment; ++k)
        cut.push_back(line[static_cast<size_t>(k)]);
    cut.push_back(pointOf(end));

    std::vector<Vector3> out{cut.front()};
    float carried = 0;
    for (size_t k = 1; k < cut.size(); ++k) {
        const Vector3 a = cut[k - 1], b = cut[k];
        const float len = planar(a, b);
        float at = step - carried;
        while (at <= len) {
            out.push_back(a + (b - a) * (at / len));
            at += step;
        }
        // Distance already covered since the last point, so spacing carries on round corners. With
        // a step of 5, a segment of 7 leaves 2, and the next point comes 3 into the following one.
        carried = len - (at - step);
    }
    if (planar(out.back(), cut.back()) > step * 0.3f) out.push_back(cut.back());
    return out;
}

}  // namespace content::missions
