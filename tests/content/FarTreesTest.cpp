// Far trees: a model's flat picture drawn on the processor, the trees' crossed cards, and the
// world's tree chunks switched between models and cards by the camera's distance.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/art/FlatImage.h"
#include "content/world/FarTrees.h"
#include "content/world/TreeCards.h"
#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "game/player/CameraMove.h"
#include "game/world/BillboardOne.h"

namespace {

using content::art::FlatImage;
using hv::Vector3;

bool opaque(const hv::Texture& t, int x, int y) {
    return t.getPixel(x, y).a > 0.5f;
}

TEST(FlatImage, AWideModelIsFramedByItsWidthWithItsEdgesInside) {
    hv::MeshBuilder b;
    b.setColor({0.9f, 0.1f, 0.1f, 1}).addBox({0, 1, 0}, {4, 2, 1});
    const auto mesh = b.build();
    // Large enough that the margin is more than a pixel on each side.
    constexpr int kSize = 256;
    const FlatImage img = FlatImage::of(*mesh, kSize);
    const hv::Texture& t = *img.texture;
    ASSERT_EQ(t.width(), kSize);
    EXPECT_NEAR(img.halfSize, 2 * 1.01f, 1e-4) << "half the width, with the margin";
    // The middle row of the box: from the second column to the last but one.
    const int row = static_cast<int>((1 - img.centreY) / (2 * img.halfSize) * kSize + kSize / 2);
    EXPECT_FALSE(opaque(t, 0, row));
    EXPECT_FALSE(opaque(t, kSize - 1, row));
    EXPECT_TRUE(opaque(t, 1, row));
    EXPECT_TRUE(opaque(t, kSize - 2, row));
    // Half as tall as wide: the top and bottom quarters are empty.
    for (int x = 0; x < kSize; x += 7) {
        EXPECT_FALSE(opaque(t, x, kSize - 3)) << x;
        EXPECT_FALSE(opaque(t, x, 2)) << x;
    }
    const hv::Color c = t.getPixel(kSize / 2, row);
    EXPECT_GT(c.r, 3 * c.g) << "in the box's own colour";
}

TEST(FlatImage, TheNearerFaceHidesTheOneBehindIt) {
    hv::MeshBuilder b;
    b.setColor({0.9f, 0.1f, 0.1f, 1}).addBox({0, 1, 2}, {2, 2, 1});      // behind
    b.setColor({0.1f, 0.8f, 0.1f, 1}).addBox({0, 0.5f, -2}, {1, 1, 1});  // in front, lower
    const auto mesh = b.build();
    const FlatImage img = FlatImage::of(*mesh, 64);
    auto at = [&](float x, float y) {
        const int px = static_cast<int>((x - img.centreX) / (2 * img.halfSize) * 64 + 32);
        const int py = static_cast<int>((y - img.centreY) / (2 * img.halfSize) * 64 + 32);
        return img.texture->getPixel(px, py);
    };
    const hv::Color front = at(0, 0.5f), back = at(0, 1.7f);
    EXPECT_GT(front.g, front.r) << "the green box in front, whichever was drawn first";
    EXPECT_GT(back.r, back.g) << "the red one shows above it";
}

TEST(TreeCards, EachTreesCardsCoverItsCrownAndTrunkWhereItStands) {
    const content::art::ModelLibrary lib;
    const content::world::TreeCards cards = content::world::TreeCards::make(lib);
    ASSERT_EQ(cards.image->width(), 2 * content::world::TreeCards::kPictureSize);
    for (content::art::Model m : {content::art::Model::Pine, content::art::Model::BroadTree}) {
        SCOPED_TRACE(static_cast<int>(m));
        const hv::Matrix4 place =
            hv::Matrix4::trs({300, 12, -40}, hv::Quaternion::euler(0, 70, 0), {1.3f, 1.3f, 1.3f});
        hv::MeshBuilder b;
        cards.add(b, m, place);
        const auto mesh = b.build();
        EXPECT_EQ(mesh->triangles().size(), 24u) << "two crossed cards, front and back";
        // The cards reach from the tree's foot (but for the framing's raise of 5 % of the half
        // height, buried anyway) to its top.
        hv::MeshBuilder tree;
        tree.addMesh(lib.get(m), place);
        const hv::Bounds tb = tree.build()->bounds(), cb = mesh->bounds();
        EXPECT_LE(cb.min().y, tb.min().y + 0.05f * tb.extents.y + 0.01f);
        EXPECT_GE(cb.max().y, tb.max().y - 0.01f);
        // Its part of the picture: a crown over a trunk, transparent round it.
        const content::world::TreeCards::Card& c =
            m == content::art::Model::Pine ? cards.pine : cards.broad;
        int covered = 0, pixels = 0;
        const int x0 = static_cast<int>(c.u0 * static_cast<float>(cards.image->width()));
        for (int y = 0; y < cards.image->height(); ++y)
            for (int x = x0; x < x0 + content::world::TreeCards::kPictureSize; ++x) {
                ++pixels;
                covered += opaque(*cards.image, x, y);
            }
        EXPECT_GT(covered, pixels / 8);
        EXPECT_LT(covered, pixels * 3 / 4);
        EXPECT_FALSE(opaque(*cards.image, x0 + 1, cards.image->height() - 2)) << "a corner";
    }
}

class FarTreesWorld : public worldtest::SceneSuite {};

TEST_F(FarTreesWorld, ChunksNearTheCameraShowTreesAndFarOnesTheirCardsAtAFractionOfTheTriangles) {
    hv::GameObject* woods = hv::GameObject::find("Trees");
    ASSERT_NE(woods, nullptr);
    hv::Camera* cam = hv::Camera::main();
    auto* follow = cam->gameObject().getComponent<game::CameraMove>();
    follow->setEnabled(false);
    size_t modelTris = 0, cardTris = 0;
    std::vector<hv::GameObject*> chunks;
    for (hv::GameObject* g : woods->transform().children()) {
        auto* swap = g->getComponent<game::BillboardOne>();
        ASSERT_NE(swap, nullptr) << g->name;
        ASSERT_TRUE(swap->theMesh.get() && swap->theBB.get()) << g->name;
        modelTris += swap->theMesh.get()->getComponent<hv::MeshFilter>()->mesh->triangles().size();
        cardTris += swap->theBB.get()->getComponent<hv::MeshFilter>()->mesh->triangles().size();
        chunks.push_back(g);
    }
    ASSERT_GT(chunks.size(), 20u);
    EXPECT_LT(cardTris * 10, modelTris) << "cards are far cheaper than the trees";

    hv::GameObject* blockRoot = hv::GameObject::find("TreeBlocks");
    ASSERT_NE(blockRoot, nullptr);
    std::vector<content::world::FarTrees*> blocks;
    size_t governed = 0;
    for (hv::GameObject* b : blockRoot->transform().children()) {
        auto* far = b->getComponent<content::world::FarTrees>();
        ASSERT_NE(far, nullptr) << b->name;
        ASSERT_NE(far->merged.get(), nullptr) << b->name;
        EXPECT_LE(far->chunks.size(), 4u) << "two by two chunks";
        governed += far->chunks.size();
        blocks.push_back(far);
    }
    EXPECT_EQ(governed, chunks.size()) << "every chunk in one block";

    // Each chunk's trees are drawn once from near the far plane in: as models within the near
    // distance, as their own cards beyond it, or in their block's merged cards where the whole
    // block is beyond it. Returns the chunks shown as models and the card draws.
    struct Seen {
        int models = 0, cardDraws = 0, cardChunks = 0;
    };
    auto check = [&](Vector3 eye) {
        cam->transform().setPosition(eye);
        h().step(20);  // a few looks of every block
        Seen seen;
        for (content::world::FarTrees* block : blocks) {
            std::vector<float> d;
            for (const content::world::FarTrees::Chunk& c : block->chunks) {
                const hv::Vector3 lo = c.area.min(), hi = c.area.max();
                const float dx = std::max({lo.x - eye.x, 0.f, eye.x - hi.x});
                const float dz = std::max({lo.z - eye.z, 0.f, eye.z - hi.z});
                d.push_back(std::sqrt(dx * dx + dz * dz));
            }
            const bool allFar =
                std::all_of(d.begin(), d.end(), [&](float x) { return x >= block->nearDistance; });
            const bool anyInSight =
                std::any_of(d.begin(), d.end(), [&](float x) { return x < cam->farClipPlane; });
            const bool merged = block->merged.get()->activeSelf();
            EXPECT_EQ(merged, allFar && anyInSight) << block->gameObject().name;
            seen.cardDraws += merged;
            for (size_t i = 0; i < d.size(); ++i) {
                auto* swap = block->chunks[i].swap.get();
                const bool models = swap->theMesh.get()->activeSelf();
                const bool cards = swap->theBB.get()->activeSelf();
                const int want = merged                       ? game::BillboardOne::Hidden
                                 : d[i] < block->nearDistance ? game::BillboardOne::Mesh
                                 : d[i] < cam->farClipPlane   ? game::BillboardOne::Billboard
                                                              : game::BillboardOne::Hidden;
                EXPECT_EQ(swap->state(), want) << swap->gameObject().name << " at " << d[i];
                EXPECT_EQ(models, want == game::BillboardOne::Mesh);
                EXPECT_EQ(cards, want == game::BillboardOne::Billboard);
                if (d[i] < cam->farClipPlane) {
                    EXPECT_EQ(int(models) + int(cards) + int(merged), 1)
                        << swap->gameObject().name << " drawn once";
                }
                seen.models += models;
                seen.cardDraws += cards;
                seen.cardChunks += (cards || merged) && d[i] < cam->farClipPlane;
            }
        }
        return seen;
    };
    // The west forest, then the far east corner: each place has its own near trees, and the
    // cards of the many chunks far off take far fewer draws.
    for (const Vector3 eye : {Vector3{-1150, 40, -700}, Vector3{1400, 40, 1400}}) {
        const Seen seen = check(eye);
        EXPECT_GT(seen.models, 0);
        EXPECT_LT(seen.cardDraws * 2, seen.cardChunks)
            << seen.cardDraws << " of " << seen.cardChunks;
    }
    follow->setEnabled(true);
}

}  // namespace
