/*
 * Tests the utility functions that need a live engine: log lines stamped with game time, random
 * choices, switching renderers by hierarchy level, and outlined labels. Each test acts through
 * Utils and then inspects what the engine recorded, such as log lines, renderer flags or drawn
 * texts. The label tests use a fixture of their own that installs a GUI and a skin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/Utils.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using UtilsEngineTest = hv::test::EngineTest;

// The least a renderer needs for these tests: they look only at its enabled flag, so empty bounds
// will do.
struct BoxRenderer : hv::Renderer {
    hv::Bounds bounds() const override { return {}; }
};

// A null parent makes a root object. Passing false for renderer creates a link in the hierarchy
// that has nothing to switch.
hv::GameObject* child(hv::World& w, const char* name, hv::GameObject* parent, bool renderer) {
    hv::GameObject* g = w.createObject(name, parent ? &parent->transform() : nullptr);
    if (renderer) g->addComponent<BoxRenderer>();
    return g;
}

// The object must have been created with a renderer, because the component pointer is used without
// a check.
bool rendererOn(hv::GameObject* g) {
    return g->getComponent<BoxRenderer>()->enabled();
}

TEST_F(UtilsEngineTest, LogPrefixesTheGameTime) {
    engine().time().time = 12.5f;
    // A literal must reach a text version of Log: a char pointer converts to bool by a standard
    // conversion, which C++ prefers over building a std::string, and the line would then read
    // True.
    Utils::Log("LOW FPS : False");
    Utils::Log(std::string("Mini : True"));
    Utils::Log(true);
    Utils::Log(false);
    Utils::Log(0.25f);
    Utils::Log(7);
    const auto& lines = engine().log().lines();
    // Stops the test if lines are missing, since end() − 6 would otherwise point before the start.
    // Only the last six lines are compared, so earlier engine output does not matter.
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> last(lines.end() - 6, lines.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"12.5 : LOW FPS : False", "12.5 : Mini : True",
                                        "12.5 : True", "12.5 : False", "12.5 : 0.25", "12.5 : 7"}));
}

// The upper bound is exclusive: nbRandom(3) gives 0, 1 or 2. With 600 even draws about 300 are
// true, with a standard deviation near 12, so the limits 200 and 400 leave ample room for chance.
TEST_F(UtilsEngineTest, RandomChoicesStayInRangeAndCoverIt) {
    std::set<int> seen, signs;
    int trues = 0;
    for (int i = 0; i < 600; ++i) {
        const int r = Utils::nbRandom(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
        seen.insert(r);
        const int s = Utils::nbRandomSens();
        ASSERT_TRUE(s == 1 || s == -1);
        signs.insert(s);
        trues += Utils::nbRandomIf() ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(signs.size(), 2u);
    EXPECT_GT(trues, 200);
    EXPECT_LT(trues, 400);
    EXPECT_EQ(Utils::nbRandom(1), 0);
    // An empty range yields 0 rather than failing.
    EXPECT_EQ(Utils::nbRandom(0), 0);
}

TEST_F(UtilsEngineTest, RandomChoicesFollowTheEngineSeed) {
    auto draw = [this] {
        // Reseeding inside the lambda makes both calls start from the same point. The sequences
        // match only if Utils draws from the engine's generator and not from one of its own.
        engine().random().seed(42);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Utils::nbRandom(1000));
        return v;
    };
    EXPECT_EQ(draw(), draw());
}

// The tree is root → a → a1 → a11 and root → bare → b1. rendererEnable switches only the direct
// children and rendererLevel2Enable only the grandchildren; neither touches the object passed in.
TEST_F(UtilsEngineTest, RendererSwitchesReachExactlyOneLevel) {
    hv::GameObject* root = child(world(), "root", nullptr, true);
    hv::GameObject* a = child(world(), "a", root, true);
    hv::GameObject* bare = child(world(), "bare", root, false);
    hv::GameObject* a1 = child(world(), "a1", a, true);
    hv::GameObject* b1 = child(world(), "b1", bare, true);
    hv::GameObject* a11 = child(world(), "a11", a1, true);

    Utils::rendererEnable(root, false);
    EXPECT_TRUE(rendererOn(root));
    EXPECT_FALSE(rendererOn(a));
    EXPECT_TRUE(rendererOn(a1));
    EXPECT_TRUE(rendererOn(b1));

    Utils::rendererLevel2Enable(root, false);
    EXPECT_FALSE(rendererOn(a1));
    EXPECT_FALSE(rendererOn(b1));  // reached through a child without a renderer
    EXPECT_TRUE(rendererOn(a11));
    EXPECT_TRUE(rendererOn(root));

    Utils::rendererEnable(root, true);
    EXPECT_TRUE(rendererOn(a));
    // Still off from the level-two call above: switching the children back on does not reach down
    // to a1.
    EXPECT_FALSE(rendererOn(a1));
    Utils::rendererEnable(nullptr, true);  // no object: nothing happens
    Utils::rendererLevel2Enable(nullptr, true);
}

class DrawOutlineTest : public hv::test::EngineTest {
protected:
    void SetUp() override {
        gui = &hv::GuiSystem::install(engine(), hv::test::installedFonts());
        skin = std::make_shared<hv::GuiSkin>();
        hv::GuiStyle st;
        st.name = "GameLabel";
        // Green is neither the label nor the outline colour, so a style that ends up white proves
        // that drawOutline wrote to it.
        st.textColor = hv::Color::green();
        skin->addStyle(st);
    }
    // Runs one GUI pass and returns the texts it recorded. The skin is set inside the pass, before
    // the label is drawn, because drawOutline is given only the style's name.
    std::vector<hv::GuiText> draw(bool lowFps) {
        gui->beginGUI();
        hv::Gui::setSkin(skin);
        Utils::drawOutline("GameLabel", "任务 3", {100, 50, 200, 40}, hv::Color::white(),
                           hv::Color::black(), 2, lowFps);
        gui->endGUI();
        return gui->texts();
    }
    hv::GuiSystem* gui = nullptr;
    std::shared_ptr<hv::GuiSkin> skin;
};

// Order matters, since later texts cover earlier ones: the label comes last to lie on top of its
// outline. At size 2 the diagonal copies are shifted by 1 on both axes and the straight ones by 2
// on one. Offsets are measured from the label itself, texts[8].
TEST_F(DrawOutlineTest, EightOutlineCopiesThenTheLabel) {
    const auto texts = draw(false);
    ASSERT_EQ(texts.size(), 9u);
    const hv::Vector2 offsets[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-2, 0},
                                   {2, 0},   {0, -2}, {0, 2}, {0, 0}};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, "任务 3");
        EXPECT_FLOAT_EQ(texts[i].rect.x - texts[8].rect.x, offsets[i].x);
        EXPECT_FLOAT_EQ(texts[i].rect.y - texts[8].rect.y, offsets[i].y);
        EXPECT_EQ(texts[i].color, i < 8 ? hv::Color::black() : hv::Color::white());
    }
    EXPECT_EQ(skin->find("GameLabel")->textColor, hv::Color::white());  // keeps colorIn
}

// Low-FPS mode saves the eight outline copies, one text instead of nine, yet still leaves the
// style in the label's colour.
TEST_F(DrawOutlineTest, LowFpsDrawsOnlyThePlainLabel) {
    const auto texts = draw(true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, hv::Color::white());
    EXPECT_EQ(skin->find("GameLabel")->textColor, hv::Color::white());
}

}  // namespace
}  // namespace game
