#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/world/ChunkBatch.h"
#include "content/world/TerrainMesher.h"
#include "content/world/WorldArt.h"
#include "engine/core/Api.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace content::world;
using hv::Vector3;

constexpr int kPerChunk = TerrainData::kCells / ChunkGrid::kChunks;

/// The heights of one level's grid, read back from its mesh (the grid's vertices come first,
/// row by row), and the depth of its skirt.
struct Level {
    int step = 1, side = 0;
    std::vector<float> h;
    float skirt = 0;
    /// Height of the level's surface over fine sample (i, k) of its chunk, by its triangles:
    /// each cell is cut along the diagonal from (i + 1, j) to (i, j + 1).
    float at(int i, int k) const {
        const int a = std::min(i / step, side - 2), b = std::min(k / step, side - 2);
        const float u = static_cast<float>(i - a * step) / static_cast<float>(step);
        const float v = static_cast<float>(k - b * step) / static_cast<float>(step);
        auto y = [&](int x, int z) { return h[static_cast<size_t>((b + z) * side + a + x)]; };
        if (u + v <= 1) return y(0, 0) + u * (y(1, 0) - y(0, 0)) + v * (y(0, 1) - y(0, 0));
        return y(1, 1) + (1 - u) * (y(0, 1) - y(1, 1)) + (1 - v) * (y(1, 0) - y(1, 1));
    }
};

/// Chunk (cx, cz) as level k draws it: its part of the patch over it.
Level levelOf(const TerrainLevels& terrain, size_t k, int cx, int cz) {
    const TerrainPatch& p = terrain.patchOver(k, cx, cz);
    Level l;
    l.step = kTerrainLods[k].step;
    l.side = kPerChunk / l.step + 1;
    const int patchSide = p.span * kPerChunk / l.step + 1;
    const int i0 = (cx - p.cx) * kPerChunk / l.step, j0 = (cz - p.cz) * kPerChunk / l.step;
    const auto& v = p.mesh->vertices();
    for (int j = 0; j < l.side; ++j)
        for (int i = 0; i < l.side; ++i)
            l.h.push_back(v[static_cast<size_t>((j0 + j) * patchSide + i0 + i)].y);
    // The first skirt vertex hangs under the patch's first corner.
    const auto grid = static_cast<size_t>(patchSide * patchSide);
    l.skirt = v[0].y - v[grid].y;
    return l;
}

std::vector<Level> levelsOf(const TerrainLevels& terrain, int cx, int cz) {
    std::vector<Level> out;
    for (size_t k = 0; k < kTerrainLods.size(); ++k)
        out.push_back(levelOf(terrain, k, cx, cz));
    return out;
}

class TerrainLod : public worldtest::SceneSuite {};

// Two neighbouring chunks drawn at different levels meet along an edge where their surfaces
// part; the higher one's skirt must reach below the lower one there, at every sample of every
// edge, for every pair of levels, or the sky shows through the crack.
TEST_F(TerrainLod, SkirtsCloseTheCrackBetweenAnyTwoLevels) {
    const auto art = WorldArt::get(engine());
    ASSERT_EQ(art->terrain.levels.size(), kTerrainLods.size());
    int gaps = 0;
    for (int cz = 0; cz < ChunkGrid::kChunks; ++cz)
        for (int cx = 0; cx < ChunkGrid::kChunks; ++cx) {
            const std::vector<Level> levels = levelsOf(art->terrain, cx, cz);
            for (const Level& a : levels) {
                EXPECT_GT(a.skirt, 0.f);
                for (const Level& b : levels)
                    for (int k = 0; k <= kPerChunk; ++k)
                        for (auto [i, j] : {std::pair{k, 0}, std::pair{k, kPerChunk},
                                            std::pair{0, k}, std::pair{kPerChunk, k}})
                            if (a.at(i, j) - a.skirt > b.at(i, j) + 1e-3f) ++gaps;
            }
        }
    EXPECT_EQ(gaps, 0);
}

// Each patch stands on the ground it replaces: its grid sits on the grid's own samples, at the
// grid's height away from roads and never above it, and two patches of one level that share a
// border sample give it the same height (else a seam opens between them). Each hangs a skirt
// of one depth under all four of its edges.
TEST_F(TerrainLod, PatchesSitOnTheGridAndAgreeAlongTheirBorders) {
    const auto art = WorldArt::get(engine());
    const TerrainData& t = worldtest::model().terrain();
    const int n = TerrainData::samples();
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const int step = kTerrainLods[k].step, group = kTerrainLods[k].group;
        const auto per = static_cast<size_t>(ChunkGrid::kChunks / group);
        ASSERT_EQ(art->terrain.levels[k].size(), per * per);
        std::vector<float> seen(static_cast<size_t>(n * n), NAN);
        int misplaced = 0, offGround = 0, seams = 0, badSkirts = 0, shared = 0;
        for (const TerrainPatch& p : art->terrain.levels[k]) {
            ASSERT_EQ(p.span, group);
            const int side = group * kPerChunk / step + 1;
            const auto& v = p.mesh->vertices();
            ASSERT_EQ(v.size(), static_cast<size_t>(side * side + 4 * side));
            for (int j = 0; j < side; ++j)
                for (int i = 0; i < side; ++i) {
                    const int ix = p.cx * kPerChunk + i * step, iz = p.cz * kPerChunk + j * step;
                    const Vector3 at = v[static_cast<size_t>(j * side + i)];
                    const Vector3 want = TerrainData::samplePosition(ix, iz, t.sample(ix, iz));
                    if (at.x != want.x || at.z != want.z) ++misplaced;
                    bool nearRoad = false;
                    for (int z = std::max(iz - step + 1, 0); z <= std::min(iz + step - 1, n - 1);
                         ++z)
                        for (int x = std::max(ix - step + 1, 0);
                             x <= std::min(ix + step - 1, n - 1); ++x)
                            nearRoad = nearRoad || t.roadWeight(x, z) > 0;
                    if (at.y > want.y || (!nearRoad && at.y != want.y)) ++offGround;
                    float& before = seen[static_cast<size_t>(iz * n + ix)];
                    if (std::isnan(before))
                        before = at.y;
                    else if (++shared; before != at.y)
                        ++seams;
                }
            // The skirts: one row of vertices under each edge, all at one depth.
            const float depth = v[0].y - v[static_cast<size_t>(side * side)].y;
            if (!(depth > 0)) ++badSkirts;
            for (size_t s = static_cast<size_t>(side * side); s < v.size(); ++s)
                if (std::fabs(v[s].x - v[0].x) > TerrainData::kSize) ++badSkirts;
            const auto last = static_cast<size_t>(side - 1);
            const auto sideU = static_cast<size_t>(side);
            const size_t starts[] = {0, last * sideU, 0, last}, strides[] = {1, 1, sideU, sideU};
            for (size_t e = 0; e < 4; ++e)
                for (size_t q = 0; q < sideU; ++q) {
                    const Vector3 top = v[starts[e] + q * strides[e]];
                    const Vector3 under = v[sideU * sideU + e * sideU + q];
                    if (under.x != top.x || under.z != top.z ||
                        std::fabs(top.y - under.y - depth) > 1e-3f)
                        ++badSkirts;
                }
        }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(offGround, 0);
        EXPECT_EQ(seams, 0);
        EXPECT_EQ(badSkirts, 0);
        // Neighbours share a row of samples along each inner border.
        EXPECT_GE(shared, static_cast<int>(2 * per * (per - 1)) * (group * kPerChunk / step));
    }
}

// The chunks of one level are laid out alike, so they hold one triangle array between them
// (a fifth of the ground's memory); each still draws its whole grid and its four skirts.
TEST_F(TerrainLod, ThePatchesOfALevelShareOneTriangleArray) {
    const auto art = WorldArt::get(engine());
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const std::vector<TerrainPatch>& level = art->terrain.levels[k];
        const std::vector<uint32_t>* shared = &level.front().mesh->triangles();
        const auto cells =
            static_cast<size_t>(kTerrainLods[k].group * kPerChunk / kTerrainLods[k].step);
        EXPECT_EQ(shared->size(), cells * cells * 6 + 4 * cells * 6);
        int own = 0;
        for (const TerrainPatch& p : level)
            if (&p.mesh->triangles() != shared) ++own;
        EXPECT_EQ(own, 0);
    }
}

// Far roads are drawn on a coarse ground: wherever a road shaped the ground, every level's
// surface stays at or below the full grid, so the asphalt is not buried under a triangle.
TEST_F(TerrainLod, CoarseLevelsPassUnderTheRoads) {
    const auto art = WorldArt::get(engine());
    const TerrainData& t = worldtest::model().terrain();
    int roadSamples = 0, buried = 0;
    for (int cz = 0; cz < ChunkGrid::kChunks; ++cz)
        for (int cx = 0; cx < ChunkGrid::kChunks; ++cx) {
            const std::vector<Level> levels = levelsOf(art->terrain, cx, cz);
            for (int k = 0; k <= kPerChunk; ++k)
                for (int i = 0; i <= kPerChunk; ++i) {
                    const int ix = cx * kPerChunk + i, iz = cz * kPerChunk + k;
                    if (t.roadWeight(ix, iz) <= 0) continue;
                    ++roadSamples;
                    for (const Level& l : levels)
                        if (l.at(i, k) > t.sample(ix, iz) + 1e-3f) ++buried;
                }
        }
    EXPECT_GT(roadSamples, 1000);
    EXPECT_EQ(buried, 0);
}

// From anywhere over the world, at every quality, each spot of the ground is drawn by exactly
// one level: none would leave a hole, two would double the ground (and its cost). The eyes
// walk across the world low and high, so every pair of levels meets somewhere.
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
    std::vector<Vector3> eyes = {{267, 42, 1193},  {-1080, 120, 640}, {0, 400, 0},
                                 {1490, 5, -1490}, {155, 30, 250},    {700, 60, -300}};
    for (int s = 0; s <= 12; ++s) {
        const float f = static_cast<float>(s) / 12;
        eyes.push_back({-1450 + 2900 * f, 20 + 180 * f, -1300 + 2500 * f});
    }
    // The centre and four points near the corners of every chunk.
    const float chunk = TerrainData::kSize / ChunkGrid::kChunks;
    std::vector<Vector3> spots;
    for (int cz = 0; cz < ChunkGrid::kChunks; ++cz)
        for (int cx = 0; cx < ChunkGrid::kChunks; ++cx) {
            const float x0 = -TerrainData::kSize / 2 + cx * chunk;
            const float z0 = -TerrainData::kSize / 2 + cz * chunk;
            for (auto [u, v] :
                 {std::pair{0.5f, 0.5f}, std::pair{0.01f, 0.01f}, std::pair{0.99f, 0.01f},
                  std::pair{0.01f, 0.99f}, std::pair{0.99f, 0.99f}})
                spots.push_back({x0 + u * chunk, 0, z0 + v * chunk});
        }
    int wrong = 0, levelsSeen = 0;
    for (float bias : {0.3f, 0.4f, 1.0f, 2.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes) {
            std::vector<const hv::MeshRenderer*> shown;
            std::vector<bool> byLevel(kTerrainLods.size());
            for (const hv::MeshRenderer* r : pieces)
                if (rs.inDrawRange(*r, r->bounds(), eye)) shown.push_back(r);
            for (const Vector3& spot : spots) {
                int count = 0;
                for (const hv::MeshRenderer* r : shown) {
                    const hv::Bounds b = r->bounds();
                    if (spot.x >= b.min().x && spot.x <= b.max().x && spot.z >= b.min().z &&
                        spot.z <= b.max().z)
                        ++count;
                }
                if (count != 1 && ++wrong <= 5)
                    ADD_FAILURE() << count << " levels at " << spot.x << "," << spot.z << " from "
                                  << eye.x << "," << eye.y << "," << eye.z << " at bias " << bias;
            }
            for (const hv::MeshRenderer* r : shown)
                for (size_t k = 0; k < kTerrainLods.size(); ++k)
                    if (r->lodNear == kTerrainLods[k].from) byLevel[k] = true;
            levelsSeen += static_cast<int>(std::count(byLevel.begin(), byLevel.end(), true));
        }
    }
    rs.quality().lodBias = keptBias;
    EXPECT_EQ(wrong, 0);
    // The walk sees the coarse levels as well as the full grid, not one level everywhere.
    EXPECT_GT(levelsSeen, static_cast<int>(3 * eyes.size() * 4 / 2));
}

}  // namespace
