#include "autoplay/RoutePlanner.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "content/world/RoadGraph.h"

namespace autoplay {

using hv::Vector3;
using world::RoadEdge;
using world::RoadGraph;
using world::RoadHit;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

/// Appends the centre line of `edge` between two distances along it (either order), offset
/// to the right of the direction travelled.
void appendStretch(const RoadGraph& g, int edge, float fromAlong, float toAlong, float offset,
                   std::vector<Vector3>& out) {
    const RoadEdge& e = g.edges()[static_cast<size_t>(edge)];
    const bool forward = toAlong >= fromAlong;
    const float sign = forward ? 1.0f : -1.0f;
    auto push = [&](float along) {
        Vector3 p = g.pointAt(edge, along);
        if (offset != 0) p += world::rightOf(g.tangentAt(edge, along) * sign) * offset;
        out.push_back(p);
    };
    push(fromAlong);
    if (forward) {
        for (float a : e.along)
            if (a > fromAlong && a < toAlong) push(a);
    } else {
        for (auto it = e.along.rbegin(); it != e.along.rend(); ++it)
            if (*it<fromAlong&& * it> toAlong) push(*it);
    }
    push(toAlong);
}

/// How the search reached a junction: over `edge`, in its own direction or back, from the
/// junction `prev` (-1: from the car's place on its edge).
struct Step {
    int edge = -1;
    bool forward = true;
    int prev = -1;
};

}  // namespace

std::vector<Vector3> planRoute(const RoadGraph& g, const Vector3& from, const Vector3& heading,
                               const Vector3& to, const RouteOptions& options) {
    std::vector<Vector3> out{from};
    const RoadHit a = g.nearest(from, options.roadSearch);
    const RoadHit b = g.nearest(to, options.roadSearch);
    if (a.edge < 0 || b.edge < 0) {
        out.push_back(to);
        return out;
    }
    const RoadEdge& ea = g.edges()[static_cast<size_t>(a.edge)];
    const RoadEdge& eb = g.edges()[static_cast<size_t>(b.edge)];
    const bool headingForward = Vector3::dot(a.tangent, heading) >= 0;
    const float backCost = options.turnBackCost;

    // Straight along the car's own edge, when the target lies ahead on it.
    float bestDirect = kInf;
    if (a.edge == b.edge) {
        const bool ahead = (b.along >= a.along) == headingForward;
        bestDirect = std::fabs(b.along - a.along) + (ahead ? 0 : backCost);
    }

    // Dijkstra over the junctions, seeded with both ends of the car's edge.
    const size_t n = g.nodes().size();
    std::vector<float> dist(n, kInf);
    std::vector<Step> via(n);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto seed = [&](int node, float cost, bool forward) {
        if (cost < dist[static_cast<size_t>(node)]) {
            dist[static_cast<size_t>(node)] = cost;
            via[static_cast<size_t>(node)] = {a.edge, forward, -1};
            open.push({cost, node});
        }
    };
    seed(ea.to, ea.length() - a.along + (headingForward ? 0 : backCost), true);
    seed(ea.from, a.along + (headingForward ? backCost : 0), false);
    std::vector<bool> done(n, false);
    while (!open.empty()) {
        const auto [d, node] = open.top();
        open.pop();
        if (done[static_cast<size_t>(node)]) continue;
        done[static_cast<size_t>(node)] = true;
        for (int id : g.nodes()[static_cast<size_t>(node)].edges) {
            // No turning round at a junction onto the road just driven.
            if (id == via[static_cast<size_t>(node)].edge) continue;
            const RoadEdge& e = g.edges()[static_cast<size_t>(id)];
            const bool forward = e.from == node;
            const int next = forward ? e.to : e.from;
            const float nd = d + e.length();
            if (nd < dist[static_cast<size_t>(next)]) {
                dist[static_cast<size_t>(next)] = nd;
                via[static_cast<size_t>(next)] = {id, forward, node};
                open.push({nd, next});
            }
        }
    }
    // Into the target's edge from either end, but not back along it from the end it was left by.
    auto entering = [&](int node, float rest) {
        const size_t i = static_cast<size_t>(node);
        return via[i].edge == b.edge ? kInf : dist[i] + rest;
    };
    const float viaFrom = entering(eb.from, b.along);
    const float viaTo = entering(eb.to, eb.length() - b.along);
    const float bestGraph = std::min(viaFrom, viaTo);

    if (bestDirect <= bestGraph) {
        appendStretch(g, a.edge, a.along, b.along, options.laneOffset, out);
        out.push_back(to);
        return out;
    }
    if (bestGraph == kInf) {
        out.push_back(to);
        return out;
    }
    const int entry = viaFrom <= viaTo ? eb.from : eb.to;
    // Walk back from the entry junction to the car's edge.
    std::vector<Step> steps;
    for (int node = entry; node >= 0 && steps.size() <= n;) {
        const Step& s = via[static_cast<size_t>(node)];
        steps.push_back(s);
        node = s.prev;
    }
    std::reverse(steps.begin(), steps.end());
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const RoadEdge& e = g.edges()[static_cast<size_t>(s.edge)];
        const float end = s.forward ? e.length() : 0;
        const float start = i == 0 ? a.along : (s.forward ? 0 : e.length());
        appendStretch(g, s.edge, start, end, options.laneOffset, out);
    }
    const float entryAlong = entry == eb.from ? 0 : eb.length();
    appendStretch(g, b.edge, entryAlong, b.along, options.laneOffset, out);
    out.push_back(to);
    return out;
}

std::vector<Vector3> ringLaps(const RoadGraph& g, int laps) {
    std::vector<Vector3> lap;
    const int start = g.findNode("RingN-100");
    int node = start;
    for (size_t guard = 0; start >= 0 && guard < g.edges().size(); ++guard) {
        int next = -1;
        for (size_t i = 0; i < g.edges().size(); ++i)
            if (g.edges()[i].kind == world::RoadKind::Ring && g.edges()[i].from == node)
                next = static_cast<int>(i);
        if (next < 0) break;
        const auto& e = g.edges()[static_cast<size_t>(next)];
        const auto lane = g.lanePath(next, e.lanes().front());
        lap.insert(lap.end(), lane.begin(), lane.end());
        node = e.to;
        if (node == start) break;
    }
    constexpr size_t kSkip = 8;  // begin a little way in: the loop ends where it starts
    std::vector<Vector3> out;
    if (lap.size() <= kSkip) return out;
    for (int i = 0; i < laps; ++i)
        out.insert(out.end(), lap.begin(), lap.end());
    out.erase(out.begin(), out.begin() + kSkip);
    const Vector3 d = (out.back() - out[out.size() - 2]).normalized();
    out.push_back(out.back() + Vector3{d.z, 0, -d.x} * 8.0f);
    return out;
}

}  // namespace autoplay
