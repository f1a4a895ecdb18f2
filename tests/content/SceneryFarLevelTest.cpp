// The merged scenery's far level: what goes into it as the models are placed, and in the real
// world scene, that every chunk hands over from its full batch to its far one at one distance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/art/ShapeKit.h"
#include "content/world/ChunkBatch.h"
#include "content/world/Scenery.h"
#include "engine/core/Api.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using content::art::Model;
using namespace content::world;
using hv::Vector3;

size_t verticesIn(const ChunkBatch& batch) {
    return batch.vertexCount();
}

TEST(SceneryFarLevel, PlacedModelsGoInAsTheirFarFormsAndSmallPropsStayOut) {
    const content::art::ModelLibrary lib;
    SceneryOut out;
    // All in one chunk.
    const Vector3 at{100, 4, 100};
    out.place(lib, Model::HouseA, at, 0);
    out.place(lib, Model::RoadSign, at + Vector3{8, 0, 0}, 90);
    out.place(lib, Model::LampPost, at + Vector3{-8, 0, 0}, 0);
    out.place(lib, Model::Bush, at + Vector3{0, 0, 12}, 0, {1.3f, 1.3f, 1.3f});
    out.place(lib, Model::Church, at + Vector3{30, 0, 30}, 180);
    out.place(lib, Model::Pine, at + Vector3{-20, 0, 0}, 0);
    auto count = [&lib](std::initializer_list<Model> models, bool far) {
        size_t n = 0;
        for (Model m : models)
            n += far ? lib.far(m)->vertexCount() : lib.near(m).vertexCount();
        return n;
    };
    EXPECT_EQ(verticesIn(out.batch),
              count({Model::HouseA, Model::RoadSign, Model::LampPost, Model::Bush, Model::Church},
                    false));
    EXPECT_EQ(verticesIn(out.far), count({Model::HouseA, Model::Bush, Model::Church}, true));
    // The house's and the lamp's details apart, in their own finer cells.
    EXPECT_EQ(verticesIn(out.detail), lib.detail(Model::HouseA)->vertexCount() +
                                          lib.detail(Model::LampPost)->vertexCount());
    EXPECT_LT(verticesIn(out.detail), lib.get(Model::HouseA).vertexCount());
    EXPECT_EQ(verticesIn(out.trees), lib.get(Model::Pine).vertexCount()) << "trees apart";
    EXPECT_LT(verticesIn(out.far) * 2, verticesIn(out.batch) + verticesIn(out.detail));
    // A shape drawn into both levels lands in each.
    const size_t nearBefore = verticesIn(out.batch), farBefore = verticesIn(out.far);
    for (hv::MeshBuilder* b : out.bothLevelsAt(at))
        b->addBox(at, {10, 0.1f, 10});
    EXPECT_GT(verticesIn(out.batch), nearBefore);
    EXPECT_EQ(verticesIn(out.batch) - nearBefore, verticesIn(out.far) - farBefore);
    // Built, both levels of the chunk measure the camera's distance to one box.
    std::vector<ChunkBatch::Piece> full = out.batch.build("Near"), far = out.far.build("Far");
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(far.size(), 1u);
    const hv::Bounds ownFar = far[0].mesh->bounds();
    ChunkBatch::shareBounds(full, far);
    EXPECT_EQ(far[0].mesh->bounds().min(), full[0].mesh->bounds().min());
    EXPECT_EQ(far[0].mesh->bounds().max(), full[0].mesh->bounds().max());
    EXPECT_GT(far[0].mesh->bounds().size().x, ownFar.size().x) << "the sign and lamp widen it";
}

// A pad or an apron is drawn straight into the chunk's builders in its own colour; the houses
// placed after it in the same chunk keep theirs (they came out tinted by the gravel of the
// mission markers' pads, the whole village a muddy brown).
TEST(SceneryFarLevel, ModelsPlacedAfterAShapeDrawnIntoTheChunkKeepTheirColours) {
    const content::art::ModelLibrary lib;
    const Vector3 at{100, 4, 100};
    for (const Model m : {Model::Church, Model::Barn, Model::LampPost}) {
        SCOPED_TRACE(static_cast<int>(m));
        SceneryOut out;
        for (hv::MeshBuilder* b : out.bothLevelsAt(at)) {
            content::art::ShapeKit k(*b);
            k.at(at).color({0.4f, 0.35f, 0.3f, 1}).decal({}, 10, 12);
            k.at({});
        }
        out.place(lib, m, at + Vector3{20, 0, 0}, 0);
        const std::vector<ChunkBatch::Piece> near = out.batch.build("Near");
        ASSERT_EQ(near.size(), 1u);
        const std::vector<hv::Color32>& placed = near[0].mesh->colors();
        const std::vector<hv::Color32>& own = lib.near(m).colors();
        ASSERT_EQ(placed.size(), 4 + own.size());
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(placed[4 + i].r, own[i].r) << i;
            EXPECT_EQ(placed[4 + i].g, own[i].g) << i;
            EXPECT_EQ(placed[4 + i].b, own[i].b) << i;
        }
    }
}

TEST(SceneryFarLevel, DetailCellsSplitEachChunkAndFindTheirChunk) {
    struct Case {
        float x, z;
    };
    const Case cases[] = {{-1500, -1500}, {0, 0},          {155, 250},   {1499, 1499},
                          {-1, 187.4f},   {93.7f, -93.8f}, {2000, -2000}};
    const int split = kSceneryDetailSplit;
    const float cell = ChunkGrid::kChunkSize / split;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        const int i = ChunkGrid::cellOf(c.x, c.z, split);
        EXPECT_EQ(ChunkGrid::chunkOfCell(i, split), ChunkGrid::chunkOf(c.x, c.z));
        const int n = ChunkGrid::kChunks * split;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, n * n);
        // Inside the world the cell is the square of its side that holds the point.
        if (std::fabs(c.x) < 1500 && std::fabs(c.z) < 1500) {
            EXPECT_LE(-1500 + static_cast<float>(i % n) * cell, c.x);
            EXPECT_GT(-1500 + static_cast<float>(i % n + 1) * cell, c.x);
            EXPECT_LE(-1500 + static_cast<float>(i / n) * cell, c.z);
            EXPECT_GT(-1500 + static_cast<float>(i / n + 1) * cell, c.z);
        }
    }
    EXPECT_EQ(ChunkGrid::cellOf(155, 250, 1), ChunkGrid::chunkOf(155, 250));
}

class SceneryFarWorld : public worldtest::SceneSuite {
protected:
    struct Levels {
        hv::GameObject* chunk;
        hv::MeshRenderer* full;
        hv::MeshRenderer* far;  ///< nullptr for a chunk of small props alone
    };
    static std::vector<Levels> levels() {
        std::vector<Levels> out;
        hv::GameObject* scenery = hv::GameObject::find("Scenery");
        if (!scenery) return out;
        for (size_t i = 0; i < scenery->transform().childCount(); ++i) {
            hv::GameObject& c = scenery->transform().child(i).gameObject();
            hv::MeshRenderer* far = nullptr;
            for (size_t k = 0; k < c.transform().childCount(); ++k)
                if (c.transform().child(k).gameObject().name == "FarScenery")
                    far = c.transform().child(k).gameObject().getComponent<hv::MeshRenderer>();
            out.push_back({&c, c.getComponent<hv::MeshRenderer>(), far});
        }
        return out;
    }
};

TEST_F(SceneryFarWorld, EveryChunkHasAFarLevelOfAFractionOfItsVerticesInTheSameBox) {
    const std::vector<Levels> all = levels();
    ASSERT_GT(all.size(), 40u);
    size_t fullVertices = 0, farVertices = 0;
    int withFar = 0;
    for (const Levels& l : all) {
        SCOPED_TRACE(l.chunk->name);
        ASSERT_NE(l.full, nullptr);
        EXPECT_EQ(l.full->lodNear, 0.f);
        EXPECT_EQ(l.full->lodFar, kSceneryFarFrom);
        EXPECT_TRUE(l.full->cullInFog);
        fullVertices += l.full->mesh()->vertexCount();
        for (size_t k = 0; k < l.chunk->transform().childCount(); ++k) {
            hv::GameObject& g = l.chunk->transform().child(k).gameObject();
            if (g.name == "SceneryDetail")
                fullVertices += g.getComponent<hv::MeshRenderer>()->mesh()->vertexCount();
        }
        if (!l.far) continue;
        ++withFar;
        EXPECT_EQ(l.far->lodNear, kSceneryFarFrom);
        EXPECT_EQ(l.far->lodFar, std::numeric_limits<float>::infinity());
        EXPECT_TRUE(l.far->cullInFog) << "lost in the fog like the full one";
        EXPECT_EQ(l.far->bounds().min(), l.full->bounds().min());
        EXPECT_EQ(l.far->bounds().max(), l.full->bounds().max());
        farVertices += l.far->mesh()->vertexCount();
    }
    EXPECT_GT(withFar * 10, static_cast<int>(all.size()) * 8) << "hedges and houses everywhere";
    EXPECT_LT(farVertices * 5, fullVertices * 2) << farVertices << " of " << fullVertices;
}

// The houses' details lie over their chunk's full level, a cell of 47 m at a time, and are drawn
// up to 90 m at the default quality: never where the full level is not (so never over a far
// house), and from the village street only the cells near by.
TEST_F(SceneryFarWorld, HouseDetailsShowOnlyNearAndOnlyOverTheirFullChunk) {
    hv::RenderSystem& rs = hv::renderSystem();
    const float keptBias = rs.quality().lodBias;
    const bool keptFog = rs.settings().fog;
    rs.settings().fog = false;
    struct Detail {
        hv::MeshRenderer* fine;
        const Levels* chunk;
    };
    const std::vector<Levels> all = levels();
    std::vector<Detail> details;
    for (const Levels& l : all)
        for (size_t k = 0; k < l.chunk->transform().childCount(); ++k) {
            hv::GameObject& g = l.chunk->transform().child(k).gameObject();
            if (g.name == "SceneryDetail")
                details.push_back({g.getComponent<hv::MeshRenderer>(), &l});
        }
    ASSERT_GT(details.size(), 40u);
    const float cell = ChunkGrid::kChunkSize / kSceneryDetailSplit;
    for (const Detail& d : details) {
        ASSERT_NE(d.fine, nullptr);
        EXPECT_EQ(d.fine->lodNear, 0.f);
        EXPECT_EQ(d.fine->lodFar, kSceneryDetailTo);
        EXPECT_TRUE(d.fine->cullInFog);
        const hv::Bounds b = d.fine->bounds(), full = d.chunk->full->bounds();
        const float e = 1e-3f;
        EXPECT_TRUE(b.min().x >= full.min().x - e && b.max().x <= full.max().x + e &&
                    b.min().z >= full.min().z - e && b.max().z <= full.max().z + e)
            << d.chunk->chunk->name;
        // A cell and the houses standing on its edge.
        EXPECT_LT(b.size().x, cell + 30);
        EXPECT_LT(b.size().z, cell + 30);
    }
    const Vector3 eyes[] = {{155, 5, 250}, {100, 3, 420}, {-1080, 85, 640},
                            {963, 9, 200}, {0, 400, 0},   {45, 2, 364}};
    for (float bias : {0.4f, 1.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes) {
            int shown = 0;
            for (const Detail& d : details) {
                const bool fine = rs.inDrawRange(*d.fine, d.fine->bounds(), eye);
                const bool full = rs.inDrawRange(*d.chunk->full, d.chunk->full->bounds(), eye);
                EXPECT_TRUE(!fine || full) << d.chunk->chunk->name;
                const float gap = std::sqrt(d.fine->bounds().sqrDistance(eye));
                EXPECT_EQ(fine, gap < bias * kSceneryDetailTo) << gap;
                shown += fine;
            }
            const bool village = eye.x > 0 && eye.x < 200 && eye.z > 200 && eye.z < 450;
            if (bias < 0.5f && village) {
                EXPECT_GT(shown, 0) << eye.x << "," << eye.z;
                EXPECT_LT(shown, 30) << eye.x << "," << eye.z;
            }
        }
    }
    rs.quality().lodBias = keptBias;
    rs.settings().fog = keptFog;
}

// From anywhere over the world, at every quality, each chunk shows exactly one of its levels
// (with the fog off, which hides both alike): none would leave its houses out, both would draw
// them twice. Where a chunk has no far level, it shows nothing beyond the switch.
TEST_F(SceneryFarWorld, EveryChunkShowsOneLevelFromAnyEyeAndSwitchesAtOneDistance) {
    hv::RenderSystem& rs = hv::renderSystem();
    const float keptBias = rs.quality().lodBias;
    const bool keptFog = rs.settings().fog;
    rs.settings().fog = false;
    const std::vector<Levels> all = levels();
    ASSERT_FALSE(all.empty());
    const Vector3 eyes[] = {{-1080, 85, 640}, {155, 5, 250},    {963, 9, 200},
                            {0, 400, 0},      {1490, 5, -1490}, {110, 20, -900}};
    int fullShown = 0, farShown = 0;
    for (float bias : {0.4f, 1.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes)
            for (const Levels& l : all) {
                const bool full = rs.inDrawRange(*l.full, l.full->bounds(), eye);
                const bool far = l.far && rs.inDrawRange(*l.far, l.far->bounds(), eye);
                EXPECT_FALSE(full && far) << l.chunk->name << " from " << eye.x << "," << eye.z;
                if (l.far) {
                    EXPECT_TRUE(full || far) << l.chunk->name;
                }
                fullShown += full;
                farShown += far;
            }
        // Across the switch: just inside it the full chunk, just beyond it the far one.
        const auto village = std::find_if(
            all.begin(), all.end(), [](const Levels& l) { return l.chunk->name == "Scenery_8_9"; });
        ASSERT_NE(village, all.end());
        ASSERT_NE(village->far, nullptr);
        const hv::Bounds b = village->full->bounds();
        for (float beyond : {-0.5f, 0.5f}) {
            const Vector3 eye{b.max().x + bias * kSceneryFarFrom + beyond, b.center.y, b.center.z};
            EXPECT_EQ(rs.inDrawRange(*village->full, b, eye), beyond < 0) << bias;
            EXPECT_EQ(rs.inDrawRange(*village->far, b, eye), beyond > 0) << bias;
        }
    }
    rs.quality().lodBias = keptBias;
    rs.settings().fog = keptFog;
    EXPECT_GT(fullShown, 0);
    EXPECT_GT(farShown, fullShown) << "most chunks are far from any one eye";
}

}  // namespace
