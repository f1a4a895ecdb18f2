/*
 * Turns a few places on the map into a line of points along the road centre lines, and measures,
 * shifts and walks such lines. `roadRoute` finds the road under each place, then handles the
 * places in consecutive pairs, letting `sample` append the stretches of road between them to one
 * growing line. The other public functions work on a finished line of points from any source.
 * Distances are planar (x and z), while heights ride along with the points.
 */
#include "content/missions/RoadRoute.h"

#include <cmath>

namespace content::missions {

using hv::Vector3;

namespace {

constexpr float kOnRoad = 40;

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Appends the stretch of `edge` between two positions along it, both ends included, in equal steps
// no longer than `step`: 12 units at step 5 give n = 3 and a point every 4. `from` may be the
// larger, which walks the edge backward.
void sample(const world::RoadGraph& g, int edge, float from, float to, float step,
            std::vector<Vector3>& out) {
    const float len = std::fabs(to - from);
    // At least one step, so that a stretch of no length does not divide by zero below.
    const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    for (int i = 0; i <= n; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        const Vector3 p = g.pointAt(edge, a);
        // Two stretches that meet at a junction both yield its point; the second is dropped here.
        if (out.empty() || planar(out.back(), p) > 0.01f) out.push_back(p);
    }
}

/// The node two edges share, or -1.
int sharedNode(const world::RoadEdge& a, const world::RoadEdge& b) {
    // When the edges share both ends, the node where `a` begins wins.
    if (a.from == b.from || a.from == b.to) return a.from;
    if (a.to == b.from || a.to == b.to) return a.to;
    return -1;
}

}  // namespace

std::vector<Vector3> roadRoute(const world::RoadGraph& roads, const std::vector<hv::Vector2>& via,
                               float step) {
    std::vector<Vector3> out;
    std::vector<world::RoadHit> hits;
    for (const hv::Vector2& v : via)
        hits.push_back(roads.nearest({v.x, 0, v.y}, kOnRoad));
    for (size_t i = 0; i + 1 < hits.size(); ++i) {
        const world::RoadHit& a = hits[i];
        const world::RoadHit& b = hits[i + 1];
        if (a.edge >= 0 && a.edge == b.edge) {
            sample(roads, a.edge, a.along, b.along, step, out);
            continue;
        }
        const int node = a.edge >= 0 && b.edge >= 0
                             ? sharedNode(roads.edges()[static_cast<size_t>(a.edge)],
                                          roads.edges()[static_cast<size_t>(b.edge)])
                             : -1;
        // The straight join keeps the places' own x and z and takes only the height from the road
        // lookup.
        if (node < 0) {
            out.push_back({via[i].x, a.point.y, via[i].y});
            out.push_back({via[i + 1].x, b.point.y, via[i + 1].y});
            continue;
        }
        const world::RoadEdge& ea = roads.edges()[static_cast<size_t>(a.edge)];
        const world::RoadEdge& eb = roads.edges()[static_cast<size_t>(b.edge)];
        // A node lies at 0 on the edge that starts there and at the full length on one that ends
        // there. So the route runs along the first road to the junction, then away from it on the
        // second.
        sample(roads, a.edge, a.along, ea.from == node ? 0 : ea.length(), step, out);
        sample(roads, b.edge, eb.from == node ? 0 : eb.length(), b.along, step, out);
    }
    return out;
}

std::vector<Vector3> offsetLine(const std::vector<Vector3>& line, float offset) {
    std::vector<Vector3> out;
    out.reserve(line.size());
    // The direction at a point runs from its previous to its next neighbour, which spreads a bend
    // over both sides; an end point uses its single segment. Where the neighbours coincide, as on
    // a line of one point, the point stays put.
    for (size_t i = 0; i < line.size(); ++i) {
        const Vector3& a = line[i > 0 ? i - 1 : i];
        const Vector3& b = line[i + 1 < line.size() ? i + 1 : i];
        const Vector3 d{b.x - a.x, 0, b.z - a.z};
        const Vector3 right = d.sqrMagnitude() > 1e-8f ? world::rightOf(d) : Vector3{};
        out.push_back(line[i] + right * offset);
    }
    return out;
}

float lineLength(const std::vector<Vector3>& line) {
    float len = 0;
    for (size_t i = 1; i < line.size(); ++i)
        len += planar(line[i - 1], line[i]);
    return len;
}

LinePoint pointAlong(const std::vector<Vector3>& line, float distance) {
    if (line.empty()) return {};
    float left = distance;
    for (size_t i = 1; i < line.size(); ++i) {
        const float seg = planar(line[i - 1], line[i]);
        const Vector3 d = Vector3{line[i].x - line[i - 1].x, 0, line[i].z - line[i - 1].z};
        // On segments of 10 and 10, a distance of 14 leaves 4 for the second one, so t = 0.4.
        // Testing `seg` skips repeated points, which would divide by zero.
        if (left <= seg && seg > 0) {
            const float t = left / seg;
            return {line[i - 1] + (line[i] - line[i - 1]) * t, d / seg};
        }
        left -= seg;
    }
    const size_t n = line.size();
    // Beyond the end the last segment gives the direction, or +Z if it has no planar length or
    // there is only one point.
    Vector3 d = n > 1 ? line[n - 1] - line[n - 2] : Vector3{0, 0, 1};
    d.y = 0;
    return {line.back(), d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3{0, 0, 1}};
}

}  // namespace content::missions
