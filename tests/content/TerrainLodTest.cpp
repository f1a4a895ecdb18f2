#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/world/TerrainMesher.h"
#include "content/world/WorldArt.h"
#include "engine/core/Api.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace content::world;
using hv::Vector3;
using Q = TerrainQuarters;

/// The surface of one patch, read back from its mesh (the grid's vertices come first, row by
/// row), and the depth of its skirt.
struct Level {
    int x0 = 0, z0 = 0, step = 1, w = 0, h = 0;  // w × h cells of the level
    std::vector<float> y;
    float skirt = 0;
    /// Height of the surface over grid sample (ix, iz) inside the patch, by its triangles:
    /// each cell is cut along the diagonal from (i + 1, j) to (i, j + 1).
    float at(int ix, int iz) const {
        const int i = ix - x0, k = iz - z0;
        const int a = std::min(i / step, w - 1), b = std::min(k / step, h - 1);
        const float u = static_cast<float>(i - a * step) / static_cast<float>(step);
        const float v = static_cast<float>(k - b * step) / static_cast<float>(step);
        auto s = [&](int x, int z) { return y[static_cast<size_t>((b + z) * (w + 1) + a + x)]; };
        if (u + v <= 1) return s(0, 0) + u * (s(1, 0) - s(0, 0)) + v * (s(0, 1) - s(0, 0));
        return s(1, 1) + (1 - u) * (s(0, 1) - s(1, 1)) + (1 - v) * (s(1, 0) - s(1, 1));
    }
};

Level surfaceOf(const TerrainPatch& p, int step) {
    Level l;
    l.x0 = p.x0();
    l.z0 = p.z0();
    l.step = step;
    l.w = (p.x1() - p.x0()) / step;
    l.h = (p.z1() - p.z0()) / step;
    const auto& v = p.mesh->vertices();
    const auto grid = static_cast<size_t>((l.w + 1) * (l.h + 1));
    for (size_t i = 0; i < grid; ++i)
        l.y.push_back(v[i].y);
    // The first skirt vertex hangs under the patch's first corner.
    l.skirt = v[0].y - v[grid].y;
    return l;
}

/// Every level's patch over quarter (qx, qz).
std::vector<Level> levelsOver(const TerrainLevels& terrain, int qx, int qz) {
    std::vector<Level> out;
    for (size_t k = 0; k < kTerrainLods.size(); ++k)
        out.push_back(surfaceOf(terrain.patchOver(k, qx, qz), kTerrainLods[k].step));
    return out;
}

class TerrainLod : public worldtest::SceneSuite {};

// Two neighbouring patches drawn at different levels meet along an edge where their surfaces
// part; the higher one's skirt must reach below the lower one there, at every sample of every
// edge where both levels end, for every pair of levels, or the sky shows through the crack.
// The quarters' own edges inside a chunk count as much as the chunks' edges.
TEST_F(TerrainLod, SkirtsCloseTheCrackBetweenAnyTwoLevels) {
    const auto art = WorldArt::get(engine());
    ASSERT_EQ(art->terrain.levels.size(), kTerrainLods.size());
    int gaps = 0, checked = 0;
    for (int qz = 0; qz < Q::kPerSide; ++qz)
        for (int qx = 0; qx < Q::kPerSide; ++qx) {
            const std::vector<Level> levels = levelsOver(art->terrain, qx, qz);
            for (size_t a = 0; a < levels.size(); ++a) {
                EXPECT_GT(levels[a].skirt, 0.f);
                for (size_t b = 0; b < levels.size(); ++b)
                    for (int side = 0; side < 2; ++side) {
                        auto ends = [&](int q) {
                            return q % kTerrainLods[a].span == 0 && q % kTerrainLods[b].span == 0;
                        };
                        auto gap = [&](int ix, int iz) {
                            ++checked;
                            if (levels[a].at(ix, iz) - levels[a].skirt >
                                levels[b].at(ix, iz) + 1e-3f)
                                ++gaps;
                        };
                        if (ends(qx + side))
                            for (int k = Q::cell(qz); k <= Q::cell(qz + 1); ++k)
                                gap(Q::cell(qx + side), k);
                        if (ends(qz + side))
                            for (int k = Q::cell(qx); k <= Q::cell(qx + 1); ++k)
                                gap(k, Q::cell(qz + side));
                    }
            }
        }
    EXPECT_EQ(gaps, 0);
    // Every quarter's four edges, for every pair of the two quarter levels at least.
    EXPECT_GT(checked, Q::kPerSide * Q::kPerSide * 4 * 4 * 24);
}

// Each patch stands on the ground it replaces: its grid sits on the grid's own samples, at the
// grid's height away from roads and never above it, and two patches of one level that share a
// border sample give it the same height (else a seam opens between them). The full grid's
// quarters give every sample exactly the grid's height. Each patch hangs a skirt of one depth
// under all four of its edges.
TEST_F(TerrainLod, PatchesSitOnTheGridAndAgreeAlongTheirBorders) {
    const auto art = WorldArt::get(engine());
    const TerrainData& t = worldtest::model().terrain();
    const int n = TerrainData::samples();
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const int step = kTerrainLods[k].step, span = kTerrainLods[k].span;
        const auto per = static_cast<size_t>(Q::kPerSide / span);
        ASSERT_EQ(art->terrain.levels[k].size(), per * per);
        std::vector<float> seen(static_cast<size_t>(n * n), NAN);
        int misplaced = 0, offGround = 0, seams = 0, badSkirts = 0, shared = 0;
        for (const TerrainPatch& p : art->terrain.levels[k]) {
            ASSERT_EQ(p.span, span);
            ASSERT_EQ((p.x1() - p.x0()) % step, 0);
            ASSERT_EQ((p.z1() - p.z0()) % step, 0);
            const int w = (p.x1() - p.x0()) / step, h = (p.z1() - p.z0()) / step;
            const auto& v = p.mesh->vertices();
            ASSERT_EQ(v.size(), static_cast<size_t>((w + 1) * (h + 1) + 2 * (w + 1) + 2 * (h + 1)));
            for (int j = 0; j <= h; ++j)
                for (int i = 0; i <= w; ++i) {
                    const int ix = p.x0() + i * step, iz = p.z0() + j * step;
                    const Vector3 at = v[static_cast<size_t>(j * (w + 1) + i)];
                    const Vector3 want = TerrainData::samplePosition(ix, iz, t.sample(ix, iz));
                    if (at.x != want.x || at.z != want.z) ++misplaced;
                    bool nearRoad = false;
                    for (int z = std::max(iz - step + 1, 0); z <= std::min(iz + step - 1, n - 1);
                         ++z)
                        for (int x = std::max(ix - step + 1, 0);
                             x <= std::min(ix + step - 1, n - 1); ++x)
                            nearRoad = nearRoad || t.roadWeight(x, z) > 0;
                    if (at.y > want.y || ((step == 1 || !nearRoad) && at.y != want.y)) ++offGround;
                    float& before = seen[static_cast<size_t>(iz * n + ix)];
                    if (std::isnan(before))
                        before = at.y;
                    else if (++shared; before != at.y)
                        ++seams;
                }
            // The skirts: one row of vertices under each edge, all at one depth.
            const auto grid = static_cast<size_t>((w + 1) * (h + 1));
            const float depth = v[0].y - v[grid].y;
            if (!(depth > 0)) ++badSkirts;
            const auto row = static_cast<size_t>(w + 1), last = static_cast<size_t>(h);
            struct Edge {
                size_t start, stride, count;
            };
            const Edge edges[] = {
                {0, 1, row}, {last * row, 1, row}, {0, row, last + 1}, {row - 1, row, last + 1}};
            size_t under = grid;
            for (const Edge& e : edges)
                for (size_t q = 0; q < e.count; ++q, ++under) {
                    const Vector3 top = v[e.start + q * e.stride];
                    if (v[under].x != top.x || v[under].z != top.z ||
                        std::fabs(top.y - v[under].y - depth) > 1e-3f)
                        ++badSkirts;
                }
        }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(offGround, 0);
        EXPECT_EQ(seams, 0);
        EXPECT_EQ(badSkirts, 0);
        // Neighbours share a line of samples along each inner border; together the patches
        // hold every sample of the level.
        EXPECT_GE(shared, static_cast<int>(2 * (per - 1)) * (TerrainData::kCells / step));
        const auto samples = static_cast<size_t>(TerrainData::kCells / step + 1);
        EXPECT_EQ(static_cast<size_t>(std::count_if(seen.begin(), seen.end(),
                                                    [](float y) { return !std::isnan(y); })),
                  samples * samples);
    }
}

// The patches of one level are laid out alike, so the patches of one shape hold one triangle
// array between them (a fifth of the ground's memory): the quarters come in four shapes, the
// merged levels in one. Whatever its heights, each patch still draws its whole grid facing up
// and its four skirts facing out of it, toward the neighbour whose crack they hide.
TEST_F(TerrainLod, ThePatchesOfOneShapeShareOneTriangleArray) {
    const auto art = WorldArt::get(engine());
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const int step = kTerrainLods[k].step;
        std::vector<const std::vector<uint32_t>*> arrays;
        int wrongSize = 0, facingDown = 0, facingIn = 0, skirtTriangles = 0;
        for (const TerrainPatch& p : art->terrain.levels[k]) {
            const auto* tris = &p.mesh->triangles();
            if (std::find(arrays.begin(), arrays.end(), tris) == arrays.end())
                arrays.push_back(tris);
            const auto w = static_cast<size_t>((p.x1() - p.x0()) / step);
            const auto h = static_cast<size_t>((p.z1() - p.z0()) / step);
            if (tris->size() != w * h * 6 + 2 * (w + h) * 6) ++wrongSize;
            const auto& v = p.mesh->vertices();
            const Vector3 centre = p.mesh->bounds().center;
            for (size_t t = 0; t + 2 < tris->size(); t += 3) {
                const Vector3 a = v[(*tris)[t]], b = v[(*tris)[t + 1]], c = v[(*tris)[t + 2]];
                // Front faces wind clockwise seen from their front.
                const Vector3 n = Vector3::cross(b - a, c - a);
                if (std::fabs(n.y) > 1e-6f * n.magnitude()) {
                    if (n.y < 0) ++facingDown;
                    continue;
                }
                ++skirtTriangles;
                const Vector3 out = (a + b + c) / 3 - centre;
                if (n.x * out.x + n.z * out.z <= 0) ++facingIn;
            }
        }
        EXPECT_EQ(wrongSize, 0);
        EXPECT_EQ(arrays.size(), kTerrainLods[k].span == 1 ? 4u : 1u);
        EXPECT_EQ(facingDown, 0);
        EXPECT_EQ(facingIn, 0);
        EXPECT_GT(skirtTriangles, 0);
    }
}

// Far roads are drawn on a coarse ground: wherever a road shaped the ground, every level's
// surface stays at or below the full grid, so the asphalt is not buried under a triangle.
TEST_F(TerrainLod, CoarseLevelsPassUnderTheRoads) {
    const auto art = WorldArt::get(engine());
    const TerrainData& t = worldtest::model().terrain();
    int roadSamples = 0, buried = 0;
    for (int qz = 0; qz < Q::kPerSide; ++qz)
        for (int qx = 0; qx < Q::kPerSide; ++qx) {
            const std::vector<Level> levels = levelsOver(art->terrain, qx, qz);
            for (int iz = Q::cell(qz); iz <= Q::cell(qz + 1); ++iz)
                for (int ix = Q::cell(qx); ix <= Q::cell(qx + 1); ++ix) {
                    if (t.roadWeight(ix, iz) <= 0) continue;
                    ++roadSamples;
                    for (const Level& l : levels)
                        if (l.at(ix, iz) > t.sample(ix, iz) + 1e-3f) ++buried;
                }
        }
    EXPECT_GT(roadSamples, 1000);
    EXPECT_EQ(buried, 0);
}

// From anywhere over the world, at every quality, each spot of the ground is drawn by exactly
// one level: none would leave a hole, two would double the ground (and its cost). The eyes
// walk across the world low and high, so every pair of levels meets somewhere, and stand
// inside quarters and on their cuts, where a quarter hands over while its neighbours do not.
TEST_F(TerrainLod, EverySpotOfTheGroundShowsExactlyOneLevelFromAnyEyeAtAnyQuality) {
    hv::RenderSystem& rs = hv::renderSystem();
    const float keptBias = rs.quality().lodBias;
    hv::GameObject* terrain = hv::GameObject::find("Terrain");
    ASSERT_NE(terrain, nullptr);
    std::vector<hv::MeshRenderer*> pieces;
    for (size_t i = 0; i < terrain->transform().childCount(); ++i)
        if (auto* r = terrain->transform().child(i).gameObject().getComponent<hv::MeshRenderer>())
            pieces.push_back(r);
    size_t patches = 0;
    for (const auto& level : WorldArt::get(engine())->terrain.levels)
        patches += level.size();
    ASSERT_EQ(pieces.size(), patches);
    // The world position of grid line `cell`.
    auto line = [](float cell) { return -TerrainData::kSize / 2 + cell * TerrainData::kSpacing; };
    std::vector<Vector3> eyes = {{267, 42, 1193},
                                 {-1080, 120, 640},
                                 {0, 400, 0},
                                 {1490, 5, -1490},
                                 {155, 30, 250},
                                 {700, 60, -300},
                                 {line(Q::cell(13)), 3, line(Q::cell(17))},
                                 {line(Q::cell(20) + 3.5f), 8, line(Q::cell(9))}};
    for (int s = 0; s <= 12; ++s) {
        const float f = static_cast<float>(s) / 12;
        eyes.push_back({-1450 + 2900 * f, 20 + 180 * f, -1300 + 2500 * f});
    }
    // Spots just inside each edge and at the middle of every quarter, each way.
    std::vector<float> at;
    for (int q = 0; q < Q::kPerSide; ++q)
        for (float f : {0.02f, 0.5f, 0.98f})
            at.push_back(line(static_cast<float>(Q::cell(q)) +
                              f * static_cast<float>(Q::cell(q + 1) - Q::cell(q))));
    const size_t across = at.size();
    int wrong = 0, levelsSeen = 0;
    std::vector<int> count(across * across);
    for (float bias : {0.3f, 0.4f, 1.0f, 2.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes) {
            std::fill(count.begin(), count.end(), 0);
            std::vector<bool> byLevel(kTerrainLods.size());
            for (const hv::MeshRenderer* r : pieces) {
                const hv::Bounds b = r->bounds();
                if (!rs.inDrawRange(*r, b, eye)) continue;
                for (size_t k = 0; k < kTerrainLods.size(); ++k)
                    if (r->lodNear == kTerrainLods[k].from) byLevel[k] = true;
                const auto x0 = std::lower_bound(at.begin(), at.end(), b.min().x) - at.begin();
                const auto x1 = std::upper_bound(at.begin(), at.end(), b.max().x) - at.begin();
                const auto z0 = std::lower_bound(at.begin(), at.end(), b.min().z) - at.begin();
                const auto z1 = std::upper_bound(at.begin(), at.end(), b.max().z) - at.begin();
                for (auto z = z0; z < z1; ++z)
                    for (auto x = x0; x < x1; ++x)
                        ++count[static_cast<size_t>(z) * across + static_cast<size_t>(x)];
            }
            for (size_t s = 0; s < count.size(); ++s)
                if (count[s] != 1 && ++wrong <= 5)
                    ADD_FAILURE() << count[s] << " levels at " << at[s % across] << ","
                                  << at[s / across] << " from " << eye.x << "," << eye.y << ","
                                  << eye.z << " at bias " << bias;
            levelsSeen += static_cast<int>(std::count(byLevel.begin(), byLevel.end(), true));
        }
    }
    rs.quality().lodBias = keptBias;
    EXPECT_EQ(wrong, 0);
    // The walk sees the coarse levels as well as the full grid, not one level everywhere.
    EXPECT_GT(levelsSeen, static_cast<int>(3 * eyes.size() * 4 / 2));
}

}  // namespace
