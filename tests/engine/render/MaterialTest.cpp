/*
 * Checks that a material keeps offsets, colours, floats and textures under string names, with
 * fixed defaults for names that were not set, and that copies do not write back to their source.
 * The first two tests use materials alone. The last one puts a single material on two renderers
 * and lets one of them split off its own copy, so later changes to the shared one reach only the
 * other.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hv {
namespace {

TEST(MaterialTest, NamedTextureOffsetsAndTheMainTextureAliases) {
    Material m("Water");
    EXPECT_EQ(m.getTextureOffset("_DistortTex"), (Vector2{0, 0}));
    EXPECT_EQ(m.getTextureScale("_DistortTex"), (Vector2{1, 1}));
    const uint64_t v = m.version();
    m.setTextureOffset("_DistortTex", {0.25f, 0.5f});
    m.setTextureOffset("_RefractionLayer", {0.1f, -0.2f});
    m.setTextureOffset("_MainTex", {0.3f, 0.4f});
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.getTextureOffset("_DistortTex"), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(m.getTextureOffset("_RefractionLayer"), (Vector2{0.1f, -0.2f}));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.3f, 0.4f}));
    EXPECT_EQ(m.getTextureOffset("_MainTex"), (Vector2{0.3f, 0.4f}));
    m.setTextureOffset("_DistortTex", {1, 1});  // overwrites, no second entry
    // Three names were given an offset but only two entries exist: "_MainTex" writes the main
    // texture's own offset, not a list entry.
    EXPECT_EQ(m.properties().size(), 2u);

    m.setColor("_Color", Color::red());
    EXPECT_EQ(m.color(), Color::red());
    m.setColor("_Tint", Color::blue());
    EXPECT_EQ(m.getColor("_Tint"), Color::blue());
    EXPECT_EQ(m.getColor("_Unknown"), Color::white());
    m.setFloat("_Wave", 2.5f);
    EXPECT_EQ(m.getFloat("_Wave"), 2.5f);
    EXPECT_EQ(m.getFloat("_DistortTex"), 0.f);  // a texture entry has no float
    auto tex = std::make_shared<Texture>(1, 1);
    m.setTexture("_MainTex", tex);
    EXPECT_EQ(m.mainTexture(), tex);
}

TEST(MaterialTest, CloneIsIndependent) {
    Material m("Paint");
    m.setTextureOffset("_DistortTex", {1, 2});
    auto c = m.clone();
    c->setColor(Color::green());
    // The entry existed before the clone was made, so a list shared by both would show {3, 4} in
    // the original too.
    c->setTextureOffset("_DistortTex", {3, 4});
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.getTextureOffset("_DistortTex"), (Vector2{1, 2}));
    EXPECT_EQ(c->getTextureOffset("_DistortTex"), (Vector2{3, 4}));
}

class RendererMaterialTest : public test::EngineTest {};

TEST_F(RendererMaterialTest, MaterialGivesEachRendererItsOwnCopyOnce) {
    auto shared = std::make_shared<Material>("Body");
    auto* a = createObject("A")->addComponent<MeshRenderer>();
    auto* b = createObject("B")->addComponent<MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // This call changes the renderer: from here on a->sharedMaterial() also returns the copy,
    // while b stays on the shared material.
    auto own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // copied once
    own->setColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->sharedMaterial(), own);

    shared->setColor(Color::blue());  // the asset still reaches renderers that did not copy
    EXPECT_EQ(b->sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(b->materialAt(3), nullptr);
}

}  // namespace
}  // namespace hv
