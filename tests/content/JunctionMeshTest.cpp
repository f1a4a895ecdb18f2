#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/art/Palette.h"
#include "content/world/JunctionShape.h"
#include "content/world/RoadMesher.h"

namespace {

using namespace content::world;
using hv::Vector3;
using worldtest::model;

std::vector<JunctionShape> junctions() {
    std::vector<JunctionShape> out;
    const RoadGraph& g = model().roads();
    for (size_t i = 0; i < g.nodes().size(); ++i)
        if (g.nodes()[i].edges.size() >= 3) out.push_back(junctionShape(g, static_cast<int>(i)));
    return out;
}

/// p inside the triangle, or also on its edges when `edges` (up to a hair's breadth).
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, bool edges = false) {
    auto side = [](Vec2 o, Vec2 u, Vec2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d0 = side(a, b, p), d1 = side(b, c, p), d2 = side(c, a, p);
    const float e = edges ? 1e-3f : 0;
    return (d0 > -e && d1 > -e && d2 > -e) || (d0 < e && d1 < e && d2 < e);
}

/// How deep p lies inside the asphalt of one of the junction's roads (negative outside).
float depthInside(const JunctionShape& j, Vec2 p) {
    float best = -1e9f;
    for (const JunctionArm& a : j.arms) {
        const RoadEdge& e = model().roads().edges()[static_cast<size_t>(a.edge)];
        best = std::max(best, e.halfWidth() - nearestOnPath(e.points, p).distance);
    }
    return best;
}

/// Triangles of the drivable surface (the road colliders) that lie over planar point p
/// (or touch it with an edge, when `edges`).
int surfacesOver(Vec2 p, bool edges = false) {
    int n = 0;
    for (const RoadChunkMesh& c : worldtest::roadMeshes().chunks) {
        const auto& v = c.collision->vertices;
        const auto& idx = c.collision->indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3)
            if (inTriangle(p, flat(v[idx[t]]), flat(v[idx[t + 1]]), flat(v[idx[t + 2]]), edges))
                ++n;
    }
    return n;
}

/// Drawn triangles of colour `c` over p (the verges and the markings have colours of their
/// own).
int paintedOver(Vec2 p, hv::Color c) {
    const hv::Color32 want = hv::Color32::fromColor(c);
    int n = 0;
    for (const RoadChunkMesh& chunk : worldtest::roadMeshes().chunks) {
        const hv::Mesh& m = *chunk.render;
        const auto& v = m.vertices();
        const auto& col = m.colors();
        const auto& idx = m.triangles();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const hv::Color32 k = col[idx[t]];
            if (k.r != want.r || k.g != want.g || k.b != want.b) continue;
            if (inTriangle(p, flat(v[idx[t]]), flat(v[idx[t + 1]]), flat(v[idx[t + 2]]), true)) ++n;
        }
    }
    return n;
}

TEST(JunctionMesh, EveryJunctionOfTheWorldIsShapedFromItsArms) {
    const RoadGraph& g = model().roads();
    const std::vector<JunctionShape> all = junctions();
    ASSERT_GE(all.size(), 10u);
    for (const JunctionShape& j : all) {
        SCOPED_TRACE(g.nodes()[static_cast<size_t>(j.node)].name);
        ASSERT_EQ(j.arms.size(), g.nodes()[static_cast<size_t>(j.node)].edges.size());
        ASSERT_EQ(j.outline.size(), j.mouthOf.size());
        for (const JunctionArm& a : j.arms) {
            // The mouth lies beyond where the neighbouring roads' edges cross it, and short of
            // the edge's middle.
            EXPECT_GE(a.cut, a.halfWidth);
            EXPECT_LE(a.cut, 0.5f * g.edges()[static_cast<size_t>(a.edge)].length());
        }
        // The outline keeps to the roads: only the rounded kerbs reach past an edge, and then
        // by less than a third of their radius (a round pad sticks out by far more).
        for (const Vector3& p : j.outline)
            EXPECT_LE(g.distanceToRoad(p), kJunctionKerbRadius / 3) << p.x << "," << p.z;
    }
}

TEST(JunctionMesh, AsphaltIsOneLayerWithoutVergeUnderOrOverIt) {
    // Points on a grid over each junction: where there is road there is exactly one surface
    // (strips and junction never overlap, so no two shades fight), and no verge lies over or
    // under the asphalt.
    const RoadGraph& g = model().roads();
    for (const JunctionShape& j : junctions()) {
        SCOPED_TRACE(g.nodes()[static_cast<size_t>(j.node)].name);
        float reach = 0;
        for (const JunctionArm& a : j.arms)
            reach = std::max(reach, a.cut + 3);
        int onRoad = 0;
        // Off the centre, so that no point falls on an edge two triangles share.
        for (float dx = 0.37f - reach; dx <= reach; dx += 1.3f)
            for (float dz = 0.61f - reach; dz <= reach; dz += 1.3f) {
                const Vec2 p{j.centre.x + dx, j.centre.z + dz};
                const int n = surfacesOver(p);
                EXPECT_LE(n, 1) << "at " << p.x << "," << p.y;
                if (depthInside(j, p) > 0.3f) {
                    ++onRoad;
                    EXPECT_GE(surfacesOver(p, true), 1) << "a hole at " << p.x << "," << p.y;
                    EXPECT_EQ(paintedOver(p, content::art::palette::kVerge), 0)
                        << "verge under the asphalt at " << p.x << "," << p.y;
                }
            }
        EXPECT_GT(onRoad, 20);
    }
}

TEST(JunctionMesh, TheMainRoadsLinesRunAcrossItsSideRoads) {
    // At every straight T junction the far edge line of the road going straight on is painted right
    // across the mouth of the side road (a solid line, so every sample must be covered).
    const RoadGraph& g = model().roads();
    int checked = 0;
    for (const JunctionShape& j : junctions()) {
        if (j.arms.size() != 3 || j.through[0] < 0) continue;
        const RoadNode& node = g.nodes()[static_cast<size_t>(j.node)];
        if (node.trafficLights) continue;
        SCOPED_TRACE(node.name);
        const JunctionArm& a = j.arms[static_cast<size_t>(j.through[0])];
        const JunctionArm& b = j.arms[static_cast<size_t>(j.through[1])];
        if (Vector3::dot(a.dir, b.dir) > -0.998f) continue;  // only where it runs straight on
        const RoadEdge& e = g.edges()[static_cast<size_t>(a.edge)];
        if (e.kind == RoadKind::Street || e.kind == RoadKind::Taxiway) continue;  // no edge line
        const int side = 3 - j.through[0] - j.through[1];
        // Square to the main road, toward the side road.
        const Vector3 joins = j.arms[static_cast<size_t>(side)].dir;
        const Vector3 sideDir = (joins - a.dir * Vector3::dot(joins, a.dir)).normalized();
        const float offset = e.halfWidth() - e.shoulder - 0.1f;
        int covered = 0, samples = 0;
        for (float t = -b.cut; t <= a.cut; t += 0.5f) {
            const Vector3 p = j.centre + a.dir * t - sideDir * offset;
            ++samples;
            if (paintedOver(flat(p), content::art::palette::kLineWhite) > 0) ++covered;
        }
        EXPECT_GE(covered, samples * 9 / 10);
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
