#include "content/world/JunctionShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace content::world {

using hv::Vector3;

namespace {

// Neighbours closer than this (radians) meet at a kerb corner; wider gaps run straight on.
constexpr float kCornerGap = 150 * hv::mathf::DEG2RAD;
// Two arms this close to opposite (radians) form a road running through.
constexpr float kThroughSlack = 25 * hv::mathf::DEG2RAD;
// A mouth never lies further out than this share of its edge.
constexpr float kMaxCutShare = 0.45f;
constexpr int kKerbSteps = 6;

float angleOf(const Vector3& d) {
    return std::atan2(d.z, d.x);
}

/// Gap (0, 2π] turning from arm a to arm b.
float gapBetween(const JunctionArm& a, const JunctionArm& b) {
    float g = angleOf(b.dir) - angleOf(a.dir);
    while (g <= 1e-4f)
        g += 2 * hv::mathf::PI;
    return g;
}

/// How far along arm a its side edge meets the facing side edge of a neighbour `gap` away.
float meetDistance(float hwSelf, float hwOther, float gap) {
    return (hwOther + hwSelf * std::cos(gap)) / std::sin(gap);
}

float cross2(const Vector3& a, const Vector3& b) {
    return a.x * b.z - a.z * b.x;
}

/// The side of `arm` that faces the next arm in turning order (+1) or the previous one (-1),
/// as the `side` argument of mouthCorner.
float sideFacing(const JunctionArm& arm, float towardNext) {
    // The turning order's +90° of dir is the left of an edge that starts here and the right
    // of one that ends here.
    return arm.atStart ? -towardNext : towardNext;
}

void addKerb(const RoadGraph& g, JunctionShape& s, size_t i) {
    const JunctionArm& a = s.arms[i];
    const JunctionArm& b = s.arms[(i + 1) % s.arms.size()];
    const Vector3 from = mouthCorner(g, a, sideFacing(a, 1));
    const Vector3 to = mouthCorner(g, b, sideFacing(b, -1));
    const float gap = gapBetween(a, b);
    if (gap <= kCornerGap) {
        // The two side edges meet at a corner; a quadratic curve tangent to both rounds it.
        const float den = cross2(a.dir, b.dir);
        const Vector3 d = to - from;
        const float u = cross2(d, b.dir) / den;
        const float w = cross2(d, a.dir) / den;
        if (u > 0.01f || w > 0.01f) return;  // the corner is not inside the mouths: run straight
        const Vector3 corner = from + a.dir * u;
        for (int k = 1; k < kKerbSteps; ++k) {
            const float t = static_cast<float>(k) / kKerbSteps;
            Vector3 p = from * ((1 - t) * (1 - t)) + corner * (2 * (1 - t) * t) + to * (t * t);
            p.y = from.y + (to.y - from.y) * t;
            s.outline.push_back(p);
            s.mouthOf.push_back(-1);
        }
        return;
    }
    // A wide gap: round it on a circle of the roads' half width about the centre, where the
    // straight side edges would pass.
    const float a0 = angleOf(a.dir) + hv::mathf::PI / 2;
    const float span = gap - hv::mathf::PI;
    if (span <= 0.01f) return;
    const int steps = std::max(1, static_cast<int>(std::ceil(span / (hv::mathf::PI / 4))));
    const float radius = 0.5f * (a.halfWidth + b.halfWidth);
    for (int k = 0; k <= steps; ++k) {
        const float ang = a0 + span * static_cast<float>(k) / static_cast<float>(steps);
        s.outline.push_back(s.centre + Vector3{std::cos(ang), 0, std::sin(ang)} * radius);
        s.mouthOf.push_back(-1);
    }
}

void pickThrough(const RoadGraph& g, JunctionShape& s) {
    const size_t n = s.arms.size();
    int bestA = -1, bestB = -1;
    float best = -1, runnerUp = -1;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const JunctionArm& a = s.arms[i];
            const JunctionArm& b = s.arms[j];
            const float opposite = std::fabs(gapBetween(a, b) - hv::mathf::PI);
            if (opposite > kThroughSlack) continue;
            const RoadEdge& ea = g.edges()[static_cast<size_t>(a.edge)];
            const RoadEdge& eb = g.edges()[static_cast<size_t>(b.edge)];
            if (ea.kind != eb.kind ||
                ea.lanesForward + ea.lanesBackward != eb.lanesForward + eb.lanesBackward)
                continue;
            const float score = std::min(a.halfWidth, b.halfWidth);
            if (score > best) {
                runnerUp = best;
                best = score;
                bestA = static_cast<int>(i);
                bestB = static_cast<int>(j);
            } else {
                runnerUp = std::max(runnerUp, score);
            }
        }
    // Two equal roads crossing: neither gives way, no line runs through.
    if (bestA < 0 || runnerUp >= best - 0.1f) return;
    s.through[0] = bestA;
    s.through[1] = bestB;
}

}  // namespace

Vector3 mouthCorner(const RoadGraph& g, const JunctionArm& arm, float side) {
    const RoadEdge& e = g.edges()[static_cast<size_t>(arm.edge)];
    const float along = arm.mouthAlong(e);
    return g.pointAt(arm.edge, along) +
           rightOf(g.tangentAt(arm.edge, along)) * (side * arm.halfWidth);
}

JunctionShape junctionShape(const RoadGraph& g, int node) {
    JunctionShape s;
    s.node = node;
    const RoadNode& n = g.nodes()[static_cast<size_t>(node)];
    s.centre = n.position;
    if (n.edges.size() < 3) return s;
    for (int id : n.edges) {
        const RoadEdge& e = g.edges()[static_cast<size_t>(id)];
        JunctionArm a;
        a.edge = id;
        a.atStart = e.from == node;
        const Vector3 t = g.tangentAt(id, a.atStart ? 0 : e.length());
        a.dir = Vector3{t.x, 0, t.z}.normalized() * (a.atStart ? 1.f : -1.f);
        a.halfWidth = e.halfWidth();
        s.arms.push_back(a);
    }
    std::sort(s.arms.begin(), s.arms.end(), [](const JunctionArm& a, const JunctionArm& b) {
        return angleOf(a.dir) < angleOf(b.dir);
    });
    const size_t count = s.arms.size();
    for (size_t i = 0; i < count; ++i) {
        JunctionArm& a = s.arms[i];
        const JunctionArm& next = s.arms[(i + 1) % count];
        const JunctionArm& prev = s.arms[(i + count - 1) % count];
        float cut = a.halfWidth;
        for (const auto& [other, gap] :
             {std::pair{&next, gapBetween(a, next)}, std::pair{&prev, gapBetween(prev, a)}})
            if (gap <= kCornerGap)
                cut = std::max(
                    cut, meetDistance(a.halfWidth, other->halfWidth, gap) + kJunctionKerbRadius);
        const float len = g.edges()[static_cast<size_t>(a.edge)].length();
        a.cut = std::min(cut, len * kMaxCutShare);
    }
    for (size_t i = 0; i < count; ++i) {
        const JunctionArm& a = s.arms[i];
        s.outline.push_back(mouthCorner(g, a, sideFacing(a, -1)));
        s.mouthOf.push_back(static_cast<int>(i));
        s.outline.push_back(mouthCorner(g, a, sideFacing(a, 1)));
        s.mouthOf.push_back(static_cast<int>(i));
        addKerb(g, s, i);
    }
    pickThrough(g, s);
    return s;
}

}  // namespace content::world
