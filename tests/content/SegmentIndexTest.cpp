#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/world/PathGeometry.h"
#include "engine/math/Mathf.h"

namespace {

using content::world::nearestOnPath;
using content::world::SegmentIndex;
using content::world::Vec2;
using hv::Vector3;

/// A small deterministic generator, so that a failure names the same point every run.
struct Lcg {
    unsigned state;
    float next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

/// Zig-zag polylines over a 1000 m square, some meeting at a shared point as roads do at a
/// junction, some with segments longer than a cell.
std::vector<std::vector<Vector3>> somePaths() {
    Lcg rnd{7};
    std::vector<std::vector<Vector3>> paths;
    for (int i = 0; i < 6; ++i) {
        std::vector<Vector3> pts;
        Vector3 p{rnd.next(-450, 450), 0, rnd.next(-450, 450)};
        const float step = i % 2 ? 15.0f : 90.0f;
        for (int k = 0; k < 30; ++k) {
            pts.push_back(p);
            p = p + Vector3{rnd.next(-step, step), 0, rnd.next(-step, step)};
        }
        paths.push_back(pts);
    }
    // Three roads leaving one junction.
    for (const Vector3 to : {Vector3{200, 0, 0}, Vector3{-150, 0, 120}, Vector3{0, 0, -180}})
        paths.push_back({{20, 0, 30}, Vector3{20, 0, 30} + to * 0.5f, Vector3{20, 0, 30} + to});
    return paths;
}

TEST(SegmentIndex, NearestAgreesWithEverySegmentTriedInTurn) {
    const auto paths = somePaths();
    SegmentIndex index(-500, -500, 1000, 40);
    for (size_t i = 0; i < paths.size(); ++i)
        index.addPath(static_cast<int>(i), paths[i]);

    Lcg rnd{99};
    // Small reaches see a few cells, the large ones more than are ordered by distance.
    for (const float reach : {5.0f, 30.0f, 70.0f, 200.0f, 900.0f}) {
        int hits = 0;
        for (int n = 0; n < 400; ++n) {
            const Vec2 p = n == 0 ? Vec2{20, 30} : Vec2{rnd.next(-520, 520), rnd.next(-520, 520)};
            float truth = hv::mathf::INF;
            for (const auto& path : paths)
                truth = std::min(truth, nearestOnPath(path, p).distance);

            const SegmentIndex::Hit hit = index.nearest(p, reach);
            if (truth > reach) {
                EXPECT_EQ(hit.path, -1) << reach << " at " << p.x << ", " << p.y;
                continue;
            }
            ++hits;
            ASSERT_GE(hit.path, 0) << reach << " at " << p.x << ", " << p.y;
            EXPECT_NEAR(hit.distance, truth, 1e-3f) << reach << " at " << p.x << ", " << p.y;
            // The hit names a real place on the segment it reports.
            const auto& pts = paths[static_cast<size_t>(hit.path)];
            const Vector3 a = pts[static_cast<size_t>(hit.segment)];
            const Vector3 b = pts[static_cast<size_t>(hit.segment) + 1];
            const Vector3 on = Vector3::lerpUnclamped(a, b, hit.t);
            EXPECT_NEAR(on.x, hit.point.x, 1e-3f);
            EXPECT_NEAR(on.z, hit.point.y, 1e-3f);
            EXPECT_NEAR((hit.point - p).magnitude(), hit.distance, 1e-3f);
        }
        EXPECT_GT(hits, 0) << reach;
    }
}

TEST(SegmentIndex, OfTwoRoadsAtOneDistanceTheFirstInRowOrderWins) {
    // 10 m cells. From (9, 3) the road along z = -5 (the row below) and the road along x = 17
    // (the cell to the right, nearer as a cell) are both 8 m away. The row below is met first
    // in row order and must win however the cells are visited, so the ground beside a
    // junction does not depend on the search.
    SegmentIndex index(-100, -100, 200, 10);
    const std::vector<Vector3> below{{-20, 0, -5}, {20, 0, -5}};
    const std::vector<Vector3> right{{17, 0, 1}, {17, 0, 9}};
    index.addPath(0, right);
    index.addPath(1, below);
    for (const float reach : {10.0f, 40.0f, 200.0f}) {
        const SegmentIndex::Hit hit = index.nearest({9, 3}, reach);
        EXPECT_EQ(hit.path, 1) << reach;
        EXPECT_EQ(hit.distance, 8) << reach;
    }
    EXPECT_EQ(index.nearest({9, 3}, 7.9f).path, -1);
}

}  // namespace
