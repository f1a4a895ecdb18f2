/*
 * Checks the immediate-mode Gui calls from both ends: the draw commands they record and the clicks
 * they report. A test registers a lambda that runs in a component's onGUI, sets raw pointer input,
 * steps a frame, then reads the draw list or the values the lambda stored. Input and rectangles
 * are in GUI coordinates with the origin at the top left. A click needs a press frame and a later
 * release frame, so results are judged frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace hv::test {
namespace {

using ImmediateGuiTest = GuiTest;

// Returns the first match in draw order, or null if the text was not drawn. The pointer refers
// into the list, so tests look it up again after stepping another frame.
const GuiDrawCommand* textCommand(const GuiDrawList& list, std::string_view text) {
    for (const GuiDrawCommand& c : list)
        if (c.kind == GuiDrawKind::Text && c.text == text) return &c;
    return nullptr;
}

// Boxes and textures are skipped, so only the order of the texts remains.
std::vector<std::string> textOrder(const GuiDrawList& list) {
    std::vector<std::string> out;
    for (const GuiDrawCommand& c : list)
        if (c.kind == GuiDrawKind::Text) out.push_back(c.text);
    return out;
}

TEST_F(ImmediateGuiTest, LabelsAndButtonsAreRecordedWithTheirStyleAndRect) {
    GuiStyle hud;
    hud.name = "hud";
    hud.fontSize = 22;
    hud.alignment = TextAnchor::MiddleCenter;
    hud.textColor = Color::yellow();
    hud.padding = {4, 4, 2, 2};
    hud.normal = GuiStyleState::fill(Color::blue());
    hud.effect = TextEffect::Outline;
    hud.effectColor = Color::red();
    const Rect labelRect{100, 50, 300, 60};
    const Rect buttonRect{10, 10, 80, 30};
    // The lambda captures the locals by reference and runs when the test steps a frame, not here.
    drawEachFrame([&] {
        Gui::label(labelRect, "任务完成", hud);
        Gui::button(buttonRect, "确定");
    });
    h.step();

    const GuiDrawList& list = gui->drawList();
    // Both styles have a visible fill, so each control records a box first and its text after it.
    // The fixed indices below rely on this.
    ASSERT_EQ(list.size(), 4u) << "label background and text, button background and text";
    EXPECT_EQ(list[0].kind, GuiDrawKind::Box);
    EXPECT_EQ(list[0].rect, labelRect);
    EXPECT_EQ(list[0].color, Color::blue());

    const GuiDrawCommand* label = textCommand(list, "任务完成");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, labelRect);
    EXPECT_EQ(label->textStyle.fontSize, 22);
    EXPECT_EQ(label->textStyle.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->textStyle.effect, TextEffect::Outline);
    EXPECT_EQ(label->textStyle.effectColor, Color::red());
    EXPECT_EQ(label->color, Color::yellow());
    EXPECT_EQ(label->textSize, gui->fonts().measure("任务完成", 22));
    // The padding is the same on opposite sides, so the content keeps the centre of the label,
    // (250, 80). The text position is a top-left corner, hence half the text size is added.
    Rect content = hud.padding.remove(labelRect);
    EXPECT_NEAR(label->textPosition.x + label->textSize.x / 2, content.center().x, 1);
    EXPECT_NEAR(label->textPosition.y + label->textSize.y / 2, content.center().y, 1);

    const GuiStyle& builtIn = gui->builtInSkin()->button();
    EXPECT_EQ(list[2].kind, GuiDrawKind::Box);
    EXPECT_EQ(list[2].rect, buttonRect);
    EXPECT_EQ(list[2].color, builtIn.normal.color);
    const GuiDrawCommand* button = textCommand(list, "确定");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->textStyle.fontSize, builtIn.fontSize);
    EXPECT_EQ(button->textStyle.alignment, TextAnchor::MiddleCenter);
}

TEST_F(ImmediateGuiTest, ButtonIsTrueOnTheReleaseFrameAfterAPressInside) {
    const Rect r{100, 100, 200, 50};
    // Receives one entry per frame, so an index in it stands for a frame.
    std::vector<bool> results;
    drawEachFrame([&] { results.push_back(Gui::button(r, "开始")); });
    h.step();

    // The button spans x 100 to 300 and y 100 to 150: the first two points lie inside it, the
    // third outside.
    const Vector2 in{150, 120}, in2{290, 140}, out{50, 50};
    struct Case {
        const char* what;
        Vector2 press, release;
        bool touch;
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"mouse press and release inside", in, in2, false, true},
        {"mouse pressed outside", out, in, false, false},
        {"mouse released outside", in, out, false, false},
        {"finger lifted inside", in, in2, true, true},
        {"finger lifted outside", in, out, true, false},
        {"finger put down outside", out, in, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the results of earlier frames, so that index 0 is the frame in which the pointer
        // arrives.
        results.clear();
        mouse(c.press, false);  // pointer arrives
        press(c.press, c.touch);
        drag(c.release, c.touch);  // held, moved to the release point
        release(c.release, c.touch);
        mouse(c.release, false);  // a frame after
        // The frames are arrive, press, hold, release and after. Only the release frame may report
        // the click, and the frame after it must not repeat it.
        EXPECT_EQ(results, (std::vector<bool>{false, false, false, c.clicks, false}));
    }

    results.clear();
    engine().input().raw().fingers = {{1, toInput(in)}};
    h.step();
    // The third field marks the touch as cancelled. The finger was pressed inside and is still
    // inside, so without this mark its end would count as a click.
    engine().input().raw().fingers = {{1, toInput(in), true}};
    h.step();
    h.step();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false})) << "a cancelled finger";
}

TEST_F(ImmediateGuiTest, ButtonLookFollowsThePointer) {
    const Rect r{100, 100, 200, 50};
    drawEachFrame([&] { Gui::button(r, "开始"); });
    // The button's background is the first command of the frame, and its state shows which look
    // was chosen.
    auto look = [&] { return gui->drawList()[0].state; };
    mouse({10, 10}, false);
    EXPECT_EQ(look(), GuiControlState::Normal);
    mouse({150, 120}, false);
    EXPECT_EQ(look(), GuiControlState::Hover);
    mouse({150, 120}, true);
    EXPECT_EQ(look(), GuiControlState::Active);
    EXPECT_EQ(gui->drawList()[0].color, gui->builtInSkin()->button().active.color);
    // The mouse button stays down from the frame before, so this is a drag out of the rectangle
    // and not a new press.
    mouse({10, 10}, true);
    EXPECT_EQ(look(), GuiControlState::Normal) << "held but dragged away";
    mouse({10, 10}, false);
}

TEST_F(ImmediateGuiTest, OverlappingButtonsGiveTheClickToTheFirstDrawn) {
    int first = 0, second = 0;
    drawEachFrame([&] {
        first += Gui::button({100, 100, 200, 50}, "A");
        second += Gui::button({150, 110, 200, 50}, "B");
    });
    // The point lies in both: A spans x 100 to 300 and y 100 to 150, B spans x 150 to 350 and y
    // 110 to 160.
    click({200, 120});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // x = 320 is past the right edge of A, so only B contains it.
    click({320, 150});
    EXPECT_EQ(second, 1) << "outside the first, the second gets it";
}

TEST_F(ImmediateGuiTest, RotationAboutAPivotIsRecordedAndUsedForHits) {
    const Vector2 pivot{400, 240};
    int clicks = 0;
    drawEachFrame([&] {
        {
            // Restores the matrix at the end of the block, so the label after it is drawn
            // unturned.
            GuiMatrixScope keep;
            Gui::rotateAroundPivot(90, pivot);
            clicks += Gui::button({400, 240, 100, 20}, "转");
        }
        Gui::label({0, 0, 50, 20}, "after");
    });
    h.step();
    const GuiDrawCommand* turned = textCommand(gui->drawList(), "转");
    ASSERT_NE(turned, nullptr);
    // The point is 10 to the right of the pivot, so after the quarter turn it is 10 below it.
    Vector3 p = turned->matrix.multiplyPoint3x4({410, 240, 0});
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 250, 1e-3) << "90 degrees turns +x to +y: clockwise on screen";
    Vector3 q = turned->matrix.multiplyPoint3x4({pivot.x, pivot.y, 0});
    EXPECT_NEAR(q.x, pivot.x, 1e-3);
    EXPECT_NEAR(q.y, pivot.y, 1e-3);
    // Unturned, the button covers x 400 to 500 and y 240 to 260. The turn swings its height to the
    // left of the pivot and its width downwards, which gives x 380 to 400 and y 240 to 340.
    Rect bounds = turned->screenBounds();
    EXPECT_NEAR(bounds.x, 380, 1e-3);
    EXPECT_NEAR(bounds.width, 20, 1e-3);
    EXPECT_NEAR(bounds.height, 100, 1e-3);
    const GuiDrawCommand* after = textCommand(gui->drawList(), "after");
    ASSERT_NE(after, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after->matrix.m[i], Matrix4::identity().m[i]) << "the scope restored it";

    click({450, 245});  // where the button would be unturned
    EXPECT_EQ(clicks, 0);
    // Relative to the pivot the local point is (50, 5); the turn makes it (-5, 50), which is (395,
    // 290) on screen. Hits are therefore tested in the button's own coordinates.
    click({395, 290});  // local (450, 245) turned about the pivot
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImmediateGuiTest, LowerDepthDrawsOnTopAndEqualDepthsKeepCallOrder) {
    drawEachFrame([&] {
        const std::vector<std::pair<int, const char*>> calls = {
            {0, "a"}, {5, "b"}, {-3, "c"}, {5, "d"}, {0, "e"}};
        for (auto [depth, text] : calls) {
            Gui::setDepth(depth);
            Gui::label({0, 0, 100, 20}, text);
        }
    });
    h.step();
    // Depths sort from high to low: 5 gives b and d, 0 gives a and e, -3 gives c. The sort must be
    // stable, or b and d could change places.
    EXPECT_EQ(textOrder(gui->drawList()), (std::vector<std::string>{"b", "d", "a", "e", "c"}));
}

TEST_F(ImmediateGuiTest, TintSkinAndDepthStartAfreshEachPass) {
    auto skin = std::make_shared<GuiSkin>();
    GuiStyle big = GuiSkin::builtInLabel();
    // The copy keeps the built-in label's name, so in this skin it replaces the style that
    // Gui::label uses by default.
    big.fontSize = 33;
    skin->addStyle(big);
    int frame = 0;
    drawEachFrame([&] {
        // Only the first pass changes the state; the second draws the same label with whatever it
        // starts from.
        if (frame++ == 0) {
            Gui::setColor({1, 0, 0, 0.5f});
            Gui::setDepth(7);
            Gui::setSkin(skin);
        }
        Gui::label({0, 0, 100, 20}, "x");
    });
    h.step();
    const GuiDrawCommand* first = textCommand(gui->drawList(), "x");
    ASSERT_NE(first, nullptr);
    // The command keeps both values: color is the text colour already multiplied by the tint, and
    // tint is the plain factor.
    EXPECT_EQ(first->color, (Color{1, 0, 0, 0.5f})) << "white text times the tint";
    EXPECT_EQ(first->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(first->depth, 7);
    EXPECT_EQ(first->textStyle.fontSize, 33);
    h.step();
    const GuiDrawCommand* second = textCommand(gui->drawList(), "x");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->color, Color::white());
    EXPECT_EQ(second->depth, 0);
    EXPECT_EQ(second->textStyle.fontSize, gui->builtInSkin()->label().fontSize);
}

TEST_F(ImmediateGuiTest, TexturesAreRecordedWithTheirWindowAndTint) {
    TextureRef tex = makeTexture();
    drawEachFrame([&] {
        Gui::drawTexture({0, 0, 10, 10}, nullptr);
        Gui::setColor(Color::green());
        Gui::drawTextureWithTexCoords({10, 20, 30, 40}, tex, {0.5f, 0, 0.5f, 1});
        Gui::drawTexture({1, 2, 3, 4}, tex, ScaleMode::ScaleToFit);
    });
    h.step();
    const GuiDrawList& list = gui->drawList();
    // Three draws were requested, but the one with a null texture records no command, so the first
    // real texture is at index 0.
    ASSERT_EQ(list.size(), 2u) << "no texture, nothing drawn";
    EXPECT_EQ(list[0].kind, GuiDrawKind::Texture);
    EXPECT_EQ(list[0].texture, tex);
    EXPECT_EQ(list[0].rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(list[0].texCoords, (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(list[0].color, Color::green());
    EXPECT_EQ(list[1].scaleMode, ScaleMode::ScaleToFit);
    // A draw without texture coordinates covers the whole texture.
    EXPECT_EQ(list[1].texCoords, (Rect{0, 0, 1, 1}));
}

TEST_F(ImmediateGuiTest, CalcSizeIsTheMeasuredTextPlusPadding) {
    GuiStyle s;
    s.fontSize = 24;
    s.padding = {5, 7, 3, 1};
    Vector2 m = gui->fonts().measure("任务完成 !", 24);
    // The padding adds 5 + 7 = 12 to the width and 3 + 1 = 4 to the height.
    EXPECT_EQ(Gui::calcSize("任务完成 !", s), (Vector2{m.x + 12, m.y + 4}));
    EXPECT_GT(Gui::calcSize("任务完成 !", s).x, Gui::calcSize("任务", s).x);
}

using GuiWithoutSystemTest = EngineTest;

// This fixture installs no GuiSystem, so each call must return a neutral value: no click, no skin,
// a zero size.
TEST_F(GuiWithoutSystemTest, CallsDoNothing) {
    EXPECT_FALSE(Gui::button({0, 0, 10, 10}, "x"));
    Gui::label({0, 0, 10, 10}, "x");
    EXPECT_EQ(Gui::skin(), nullptr);
    EXPECT_EQ(Gui::calcSize("x", GuiStyle{}), Vector2{});
}

}  // namespace
}  // namespace hv::test
