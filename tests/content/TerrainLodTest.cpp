#include <gtest/gtest.h>

#include <algorithm>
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

Level levelOf(const hv::Mesh& mesh, int step) {
    Level l;
    l.step = step;
    l.side = kPerChunk / step + 1;
    const auto& v = mesh.vertices();
    const size_t grid = static_cast<size_t>(l.side * l.side);
    for (size_t i = 0; i < grid; ++i)
        l.h.push_back(v[i].y);
    l.skirt = v[0].y - v[grid].y;  // the first skirt vertex hangs under the first corner
    return l;
}

std::vector<Level> levelsOf(const TerrainChunkMesh& c) {
    std::vector<Level> out{levelOf(*c.mesh, kTerrainLods[0].step)};
    for (size_t k = 0; k < c.coarser.size(); ++k)
        out.push_back(levelOf(*c.coarser[k], kTerrainLods[k + 1].step));
    return out;
}

class TerrainLod : public worldtest::SceneSuite {};

// Two neighbouring chunks drawn at different levels meet along an edge where their surfaces
// part; the higher one's skirt must reach below the lower one there, at every sample of every
// edge, for every pair of levels, or the sky shows through the crack.
TEST_F(TerrainLod, SkirtsCloseTheCrackBetweenAnyTwoLevels) {
    const auto art = WorldArt::get(engine());
    ASSERT_EQ(art->terrainChunks.size(),
              static_cast<size_t>(ChunkGrid::kChunks * ChunkGrid::kChunks));
    int gaps = 0;
    for (const TerrainChunkMesh& c : art->terrainChunks) {
        ASSERT_EQ(c.coarser.size() + 1, kTerrainLods.size());
        const std::vector<Level> levels = levelsOf(c);
        for (const Level& a : levels) {
            EXPECT_GT(a.skirt, 0.f);
            for (const Level& b : levels)
                for (int k = 0; k <= kPerChunk; ++k)
                    for (auto [i, j] : {std::pair{k, 0}, std::pair{k, kPerChunk}, std::pair{0, k},
                                        std::pair{kPerChunk, k}})
                        if (a.at(i, j) - a.skirt > b.at(i, j) + 1e-3f) ++gaps;
        }
    }
    EXPECT_EQ(gaps, 0);
}

// The chunks of one level are laid out alike, so they hold one triangle array between them
// (a fifth of the ground's memory); each still draws its whole grid and its four skirts.
TEST_F(TerrainLod, TheChunksOfALevelShareOneTriangleArray) {
    const auto art = WorldArt::get(engine());
    const TerrainChunkMesh& first = art->terrainChunks.front();
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        auto levelOf = [k](const TerrainChunkMesh& c) {
            return k == 0 ? c.mesh.get() : c.coarser[k - 1].get();
        };
        const std::vector<uint32_t>* shared = &levelOf(first)->triangles();
        const size_t cells = static_cast<size_t>(kPerChunk / kTerrainLods[k].step);
        EXPECT_EQ(shared->size(), cells * cells * 6 + 4 * cells * 6);
        int own = 0;
        for (const TerrainChunkMesh& c : art->terrainChunks)
            if (&levelOf(c)->triangles() != shared) ++own;
        EXPECT_EQ(own, 0);
    }
}

// Far roads are drawn on a coarse ground: wherever a road shaped the ground, every level's
// surface stays at or below the full grid, so the asphalt is not buried under a triangle.
TEST_F(TerrainLod, CoarseLevelsPassUnderTheRoads) {
    const auto art = WorldArt::get(engine());
    const TerrainData& t = worldtest::model().terrain();
    int roadSamples = 0, buried = 0;
    for (const TerrainChunkMesh& c : art->terrainChunks) {
        const std::vector<Level> levels = levelsOf(c);
        for (int k = 0; k <= kPerChunk; ++k)
            for (int i = 0; i <= kPerChunk; ++i) {
                const int ix = c.cx * kPerChunk + i, iz = c.cz * kPerChunk + k;
                if (t.roadWeight(ix, iz) <= 0) continue;
                ++roadSamples;
                for (const Level& l : levels)
                    if (l.at(i, k) > t.sample(ix, iz) + 1e-3f) ++buried;
            }
    }
    EXPECT_GT(roadSamples, 1000);
    EXPECT_EQ(buried, 0);
}

// From anywhere over the world, at every quality, each chunk of ground shows exactly one of
// its levels: none (a hole) or two (doubled ground) would show.
TEST_F(TerrainLod, EveryChunkShowsExactlyOneLevelFromAnyEyeAtAnyQuality) {
    hv::RenderSystem& rs = hv::renderSystem();
    const float keptBias = rs.quality().lodBias;
    hv::GameObject* terrain = hv::GameObject::find("Terrain");
    ASSERT_NE(terrain, nullptr);
    const Vector3 eyes[] = {{267, 42, 1193},  {-1080, 120, 640}, {0, 400, 0},
                            {1490, 5, -1490}, {155, 30, 250},    {700, 60, -300}};
    int chunks = 0;
    for (float bias : {0.3f, 0.4f, 1.0f, 2.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes)
            for (size_t i = 0; i < terrain->transform().childCount(); ++i) {
                hv::GameObject& chunk = terrain->transform().child(i).gameObject();
                int shown = 0;
                auto count = [&](hv::GameObject& g) {
                    auto* r = g.getComponent<hv::MeshRenderer>();
                    if (r && rs.inDrawRange(*r, r->bounds(), eye)) ++shown;
                };
                count(chunk);
                for (size_t k = 0; k < chunk.transform().childCount(); ++k)
                    count(chunk.transform().child(k).gameObject());
                EXPECT_EQ(shown, 1) << chunk.name << " " << i << " from " << eye.x << "," << eye.z
                                    << " at bias " << bias;
                ++chunks;
            }
    }
    rs.quality().lodBias = keptBias;
    EXPECT_EQ(chunks, 4 * 6 * ChunkGrid::kChunks * ChunkGrid::kChunks);
}

}  // namespace
