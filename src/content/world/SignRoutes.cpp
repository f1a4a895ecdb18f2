#include "content/world/SignRoutes.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "content/world/Landmarks.h"

namespace content::world {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
/// A sign does not point to the place it stands in.
constexpr float kArrivedMetres = 150;
/// Two routes within this of each other are the same way there.
constexpr float kSameWayMetres = 1;

/// Road distances from a start to every node, never passing `blocked` (-1: none).
std::vector<float> roadDistances(const RoadGraph& g, int start, float startCost, int blocked) {
    const auto& nodes = g.nodes();
    std::vector<float> dist(nodes.size(), kInf);
    std::vector<bool> done(nodes.size(), false);
    dist[static_cast<size_t>(start)] = startCost;
    // A plain O(n^2) search: the world has a few dozen junctions and this runs once per sign.
    for (;;) {
        int best = -1;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!done[i] && dist[i] < kInf &&
                (best < 0 || dist[i] < dist[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        if (best < 0) break;
        done[static_cast<size_t>(best)] = true;
        for (int id : nodes[static_cast<size_t>(best)].edges) {
            const RoadEdge& e = g.edges()[static_cast<size_t>(id)];
            const int other = e.from == best ? e.to : e.from;
            if (other == blocked) continue;
            const float d = dist[static_cast<size_t>(best)] + e.length();
            if (d < dist[static_cast<size_t>(other)]) dist[static_cast<size_t>(other)] = d;
        }
    }
    return dist;
}

/// Road distance to the point of the network nearest `hit`, given the distances to the nodes.
float costTo(const RoadGraph& g, const RoadHit& hit, const std::vector<float>& dist) {
    const RoadEdge& e = g.edges()[static_cast<size_t>(hit.edge)];
    return std::min(dist[static_cast<size_t>(e.from)] + hit.along,
                    dist[static_cast<size_t>(e.to)] + e.length() - hit.along);
}

std::string lettering(const char* arrow, const char* label, float metres) {
    char km[32];
    std::snprintf(km, sizeof km, "%.1f", static_cast<double>(metres) / 1000.0);
    return std::string(arrow) + " " + label + " " + km + " 公里";
}

}  // namespace

const std::vector<SignPlace>& signPlaces() {
    static const std::vector<SignPlace> list = [] {
        const std::pair<const char*, const char*> named[] = {
            {"Village", "村庄"},  {"Temple", "寺庙"}, {"Farm", "农场"},
            {"Airfield", "机场"}, {"Lake", "湖"},
        };
        std::vector<SignPlace> out;
        for (const auto& [landmark, label] : named)
            if (const Landmark* l = findLandmark(landmark)) out.push_back({label, l->position});
        return out;
    }();
    return list;
}

std::string directionSignText(const RoadGraph& g, int junction, int edge, hv::Vector3 readerView,
                              const std::vector<SignPlace>& places) {
    const RoadEdge& road = g.edges()[static_cast<size_t>(edge)];
    const bool outFromStart = road.from == junction;
    const int next = outFromStart ? road.to : road.from;
    // Down this road first and never back through the junction, against the best way anywhere.
    const std::vector<float> viaRoad = roadDistances(g, next, road.length(), junction);
    const std::vector<float> anyWay = roadDistances(g, junction, 0, -1);

    const SignPlace* pick = nullptr;
    float pickCost = kInf;
    bool pickIsTheWay = false;
    for (const SignPlace& place : places) {
        const RoadHit hit = g.nearest({place.position.x, 0, place.position.y}, 400);
        if (hit.edge < 0) continue;
        float cost = costTo(g, hit, viaRoad);
        if (hit.edge == edge)
            cost = std::min(cost, outFromStart ? hit.along : road.length() - hit.along);
        if (!(cost >= kArrivedMetres) || cost == kInf) continue;
        const bool isTheWay = cost <= costTo(g, hit, anyWay) + kSameWayMetres;
        // A place this road is the best way to beats a nearer one it only also reaches.
        if ((isTheWay && !pickIsTheWay) || (isTheWay == pickIsTheWay && cost < pickCost)) {
            pick = &place;
            pickCost = cost;
            pickIsTheWay = isTheWay;
        }
    }
    if (!pick) return {};

    // The way the road runs on past the sign, taken over its first stretch so a bend right at
    // the mouth does not turn the arrow.
    const float ahead = std::min(road.length(), 40.0f);
    const hv::Vector3 a = g.pointAt(edge, outFromStart ? 0 : road.length());
    const hv::Vector3 b = g.pointAt(edge, outFromStart ? ahead : road.length() - ahead);
    const hv::Vector3 onward{b.x - a.x, 0, b.z - a.z};
    const hv::Vector3 view{readerView.x, 0, readerView.z};
    const float side = onward.x * rightOf(view).x + onward.z * rightOf(view).z;
    const float forward = onward.x * view.x + onward.z * view.z;
    const char* arrow = forward > 2 * std::fabs(side) ? "↑" : side >= 0 ? "→" : "←";
    return lettering(arrow, pick->label, pickCost);
}

}  // namespace content::world
