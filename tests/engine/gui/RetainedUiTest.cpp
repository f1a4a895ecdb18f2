/*
 * Checks the component-based interface: layout under a Canvas, and clicks, drags and draw commands
 * for images, texts, buttons, sliders, toggles and screen textures. The fixture creates one
 * canvas, and its helpers build elements below it with rectangles relative to their parent.
 * Layout, input and drawing take effect when a frame is stepped, so tests change components, step,
 * and then read the draw list, the values or the callback counters. Some tests add immediate-mode
 * calls to check the order of drawing and of clicks between the two kinds of interface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace hv::test {
namespace {

// Adds a canvas and helpers for building elements under it. The canvas keeps its default settings
// unless a test changes them.
class RetainedUiTest : public GuiTest {
protected:
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;

    // The base class must run first, because it installs the GuiSystem that the tests read through
    // gui.
    void SetUp() override {
        GuiTest::SetUp();
        root = createObject("Canvas");
        canvas = root->addComponent<Canvas>();
    }
    // The rectangle is relative to the parent; without a parent argument the element goes directly
    // under the canvas.
    GameObject* element(const char* name, Rect r, GameObject* parent = nullptr) {
        GameObject* g = createObject(name, &(parent ? parent : root)->transform());
        g->addComponent<UiRect>()->setRect(r);
        return g;
    }
    // The handler keeps a reference to the counter, so the counter must live as long as the button
    // can still be clicked.
    UiButton* button(const char* name, Rect r, int& clicks, GameObject* parent = nullptr) {
        GameObject* g = element(name, r, parent);
        g->addComponent<UiImage>();
        auto* b = g->addComponent<UiButton>();
        b->onClick.push_back([&clicks] { ++clicks; });
        return b;
    }
    // Finds the image by its screen rectangle, not by identity: if two images share a rectangle,
    // the first one drawn is returned. Null means that it was not drawn.
    const GuiDrawCommand* imageOf(const GameObject* g) {
        Rect r = g->getComponent<UiImage>()->screenRect();
        for (const GuiDrawCommand& c : gui->drawList())
            if (c.kind == GuiDrawKind::Texture && c.source == GuiDrawSource::Retained &&
                c.rect == r)
                return &c;
        return nullptr;
    }
};

TEST_F(RetainedUiTest, RectsAnchorInsideTheirParentsAndScaleWithTheCanvas) {
    GameObject* panel = createObject("Panel", &root->transform());
    // The insets are left, right, top and bottom. On the 800 x 480 screen the panel covers x 10 to
    // 780 and y 30 to 440.
    panel->addComponent<UiRect>()->stretch({10, 20, 30, 40});
    GameObject* fixed = element("Fixed", {5, 5, 100, 40}, panel);
    fixed->addComponent<UiImage>();
    GameObject* centred = createObject("Centred", &panel->transform());
    centred->addComponent<UiRect>()->setAnchored({0.5f, 0.5f}, {200, 50});
    centred->addComponent<UiImage>();
    GameObject* group = createObject("Group", &panel->transform());  // no rect: the parent's
    GameObject* inGroup = element("InGroup", {0, 0, 10, 10}, group);
    inGroup->addComponent<UiImage>();
    auto* caption = fixed->addComponent<UiText>();
    caption->text = "得分";
    caption->fontSize = 14;

    h.step();
    auto rectOf = [](GameObject* g) { return g->getComponent<UiImage>()->screenRect(); };
    // The panel starts at (10, 30), so the offset (5, 5) gives (15, 35).
    EXPECT_EQ(rectOf(fixed), (Rect{15, 35, 100, 40}));
    // The panel is 770 x 410, so its centre is (395, 235); half of 200 x 50 subtracted gives (295,
    // 210).
    EXPECT_EQ(rectOf(centred), (Rect{295, 210, 200, 50}));
    EXPECT_EQ(rectOf(inGroup), (Rect{10, 30, 10, 10}));

    // The new screen is twice the old one in both directions, so the factor is 2. Positions,
    // sizes, the panel's insets and the font size all scale with it.
    canvas->scaleWithScreenSize = true;
    engine().screen().width = 1600;
    engine().screen().height = 960;
    h.step();
    EXPECT_EQ(rectOf(fixed), (Rect{30, 70, 200, 80}));
    ASSERT_NE(gui->findText("得分"), nullptr);
    EXPECT_EQ(gui->findText("得分")->textStyle.fontSize, 28);

    struct Match {
        float match;
        float scale;
    };
    // At 1600 x 480 the width ratio is 2 and the height ratio 1. The setting blends them as
    // powers, so halfway gives the square root of 2 and not 1.5.
    for (Match m : {Match{0, 2}, Match{1, 1}, Match{0.5f, std::sqrt(2.f)}}) {
        canvas->matchWidthOrHeight = m.match;
        EXPECT_NEAR(canvas->scaleFactor(1600, 480), m.scale, 1e-5) << m.match;
    }
}

TEST_F(RetainedUiTest, ClickFiresOnlyWhenActiveInteractableAndTopmost) {
    struct Case {
        const char* what;
        // A plain function pointer cannot capture, so an arrangement reaches the scene only
        // through the panel and the button.
        void (*arrange)(GameObject* panel, UiButton* b);
        int clicks;
    };
    const std::vector<Case> cases = {
        {"plain", [](GameObject*, UiButton*) {}, 1},
        {"object inactive", [](GameObject*, UiButton* b) { b->gameObject().setActive(false); }, 0},
        {"parent inactive", [](GameObject* p, UiButton*) { p->setActive(false); }, 0},
        {"not interactable", [](GameObject*, UiButton* b) { b->interactable = false; }, 0},
        {"component disabled", [](GameObject*, UiButton* b) { b->setEnabled(false); }, 0},
        {"covered by a later image",
         [](GameObject* p, UiButton*) {
             // A later child of the panel is drawn over the button. Its image takes the click
             // although it has no handler, so nothing fires.
             GameObject* cover = createObject("Cover", &p->transform());
             cover->addComponent<UiRect>()->stretch();
             cover->addComponent<UiImage>();
         },
         0},
        {"covered by a caption",
         [](GameObject* p, UiButton*) {
             // A text drawn over the button does not block it, unlike the image in the case
             // before.
             GameObject* cover = createObject("Caption", &p->transform());
             cover->addComponent<UiRect>()->stretch();
             cover->addComponent<UiText>()->text = "确定";
         },
         1},
        {"a child image of the button",
         [](GameObject*, UiButton* b) {
             // The icon covers the button but is its child, so a click on it still counts for the
             // button.
             GameObject* icon = createObject("Icon", &b->transform());
             icon->addComponent<UiRect>()->stretch();
             icon->addComponent<UiImage>();
         },
         1},
    };
    const Vector2 at{150, 120};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        GameObject* panel = element("Panel", {0, 0, 800, 480});
        UiButton* b = button("Button", {100, 100, 200, 50}, clicks, panel);
        c.arrange(panel, b);
        click(at);
        EXPECT_EQ(clicks, c.clicks) << "by input";
        // clickAt reports whether a button was clicked and also runs its handlers, so after both
        // ways the counter has doubled.
        EXPECT_EQ(gui->clickAt(at), c.clicks == 1) << "by clickAt";
        EXPECT_EQ(clicks, 2 * c.clicks);
        // The handler refers to this iteration's counter, and a panel left in place would overlap
        // the next one. The extra frame lets the removal take effect before both matter.
        destroy(panel);
        h.step();
    }
}

TEST_F(RetainedUiTest, ClickNeedsPressAndReleaseOverTheSameLiveButton) {
    int a = 0, b = 0;
    UiButton* buttonA = button("A", {100, 100, 100, 50}, a);
    button("B", {300, 100, 100, 50}, b);
    const Vector2 onA{150, 120}, onB{350, 120}, away{600, 400};

    press(onA);
    release(onB);
    EXPECT_EQ(a + b, 0) << "pressed on one, released on another";

    press(onA);
    // Read while the button is held, before any release changes the colour again.
    EXPECT_EQ(imageOf(&buttonA->gameObject())->color, buttonA->colors.pressed);
    // Leaving the button does not end the press; where the pointer is on release decides.
    drag(away);
    drag(onA);
    release(onA);
    EXPECT_EQ(a, 1) << "leaving and coming back still clicks";
    EXPECT_EQ(imageOf(&buttonA->gameObject())->color, buttonA->colors.highlighted)
        << "the mouse still hovers it";

    press(onA);
    // The button vanishes between press and release, so the release finds nothing to click even
    // though the pointer never moved.
    buttonA->gameObject().setActive(false);
    release(onA);
    EXPECT_EQ(a, 1) << "hidden while pressed";
    buttonA->gameObject().setActive(true);

    auto& fingers = engine().input().raw().fingers;
    // Two fingers with different ids go down in the same frame, and clearing the list lifts both
    // in one. Each must remember its own pressed button.
    fingers = {{1, toInput(onA)}, {2, toInput(onB)}};
    h.step();
    fingers.clear();
    h.step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1) << "each finger is its own pointer";
}

TEST_F(RetainedUiTest, SliderDragMapsPointerXToTheValue) {
    GameObject* g = element("Slider", {100, 200, 200, 20});
    auto* slider = g->addComponent<UiSlider>();
    slider->setRange(0, 10);
    GameObject* fillObj = element("Fill", {0, 0, 200, 20}, g);
    auto* fill = fillObj->addComponent<UiImage>();
    slider->setFillImage(fill);
    GameObject* handleObj = createObject("Handle", &g->transform());
    auto* handle = handleObj->addComponent<UiRect>();
    // The handle and the fill are only followers: the slider moves them when its value changes.
    slider->setHandle(handle);
    std::vector<float> changes;
    slider->onValueChanged.push_back([&](float v) { changes.push_back(v); });

    click({150, 300});
    EXPECT_EQ(slider->value(), 0) << "a press below it misses";
    // The slider runs from x = 100 to 300, so (150 - 100) / 200 of the range 0 to 10 is 2.5.
    press({150, 210});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    struct Step {
        Vector2 at;
        float value;
    };
    // Once pressed on the slider, the pointer may leave it.
    for (Step s :
         {Step{{250, 210}, 7.5f}, Step{{400, 300}, 10}, Step{{0, 100}, 0}, Step{{200, 215}, 5}}) {
        // Only x counts, and it is clamped to the ends: 400 gives 10 and 0 gives 0, even with y
        // far outside the slider.
        drag(s.at);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.at.x;
    }
    release({200, 210});
    // The release at x = 200 leaves the value at 5, so it adds no sixth entry.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10, 0, 5}));
    // Both show the value as a share of the range: 5 of 10 is 0.5.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);

    slider->setWholeNumbers(true);
    click({163, 210});
    EXPECT_EQ(slider->value(), 3) << "3.15 rounds to a whole number";
    // Limits given in the wrong order are swapped, and 3 already lies between 1 and 5, so the
    // value stays.
    slider->setRange(5, 1);
    EXPECT_EQ(slider->minValue(), 1);
    EXPECT_EQ(slider->value(), 3);
    // NaN fails every comparison and could slip through a simple clamp; the slider falls back to
    // its minimum.
    slider->setValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(RetainedUiTest, ToggleFlipsOnClickAndShowsItsGraphicOnlyWhenOn) {
    GameObject* g = element("Toggle", {100, 100, 40, 40});
    auto* toggle = g->addComponent<UiToggle>();
    GameObject* check = element("Check", {0, 0, 40, 40}, g);
    auto* mark = check->addComponent<UiImage>();
    // The mark covers the whole toggle. Taken out of hit testing, it leaves the click to the
    // toggle, which has no image of its own.
    mark->raycastTarget = false;
    toggle->setGraphic(mark);
    std::vector<bool> changes;
    toggle->onValueChanged.push_back([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle->isOn());
    click({120, 120});
    EXPECT_FALSE(toggle->isOn());
    // Switching off disables the image component; the object that holds it stays active.
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(imageOf(check), nullptr) << "the check mark is not drawn";
    click({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_NE(imageOf(check), nullptr);
    // The toggle is already on, so the setter must not call the handlers.
    toggle->setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "no change, no call";
}

TEST_F(RetainedUiTest, ImageFillAmountIsClampedAndCutsTheDrawnArea) {
    GameObject* g = element("Bar", {0, 0, 200, 40});
    auto* img = g->addComponent<UiImage>();
    struct Clamp {
        float in, out;
    };
    // Values outside 0 to 1 are clamped to the nearer end, and NaN counts as empty.
    for (Clamp c : {Clamp{-1, 0}, Clamp{0.25f, 0.25f}, Clamp{2, 1}, Clamp{std::nanf(""), 0}}) {
        img->setFillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.out) << c.in;
    }

    img->type = UiImage::Type::Filled;
    struct Fill {
        const char* what;
        UiImage::FillMethod method;
        UiImage::FillOrigin origin;
        Rect rect;
        Rect uv;
    };
    using M = UiImage::FillMethod;
    using O = UiImage::FillOrigin;
    // A quarter of 200 is 50 wide, so a fill from the right starts at x = 150 and u = 0.75. Screen
    // y runs down but v runs up, so the top quarter of the image is v 0.75 to 1.
    const std::vector<Fill> fills = {
        {"from the left", M::Horizontal, O::Start, {0, 0, 50, 40}, {0, 0, 0.25f, 1}},
        {"from the right", M::Horizontal, O::End, {150, 0, 50, 40}, {0.75f, 0, 0.25f, 1}},
        {"from the top", M::Vertical, O::Start, {0, 0, 200, 10}, {0, 0.75f, 1, 0.25f}},
        {"from the bottom", M::Vertical, O::End, {0, 30, 200, 10}, {0, 0, 1, 0.25f}},
    };
    img->setFillAmount(0.25f);
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.what);
        img->fillMethod = f.method;
        img->fillOrigin = f.origin;
        h.step();
        // The image is the only thing drawn, so index 0 is its command.
        ASSERT_EQ(gui->drawList().size(), 1u);
        EXPECT_EQ(gui->drawList()[0].rect, f.rect);
        EXPECT_EQ(gui->drawList()[0].texCoords, f.uv);
    }
    img->setFillAmount(0);
    h.step();
    EXPECT_TRUE(gui->drawList().empty()) << "an empty fill draws nothing";
}

TEST_F(RetainedUiTest, TextsListBothPassesInDrawOrder) {
    drawEachFrame([] { Gui::label({10, 10, 200, 30}, "任务完成 !"); });
    GameObject* scoreObj = element("Score", {300, 20, 200, 30});
    auto* score = scoreObj->addComponent<UiText>();
    score->text = "得分 100";
    score->color = Color::yellow();
    // A third kind of drawable that has no text: it must not appear in texts(), but it has a place
    // in the order checked below.
    auto* pad = createObject("Pad")->addComponent<GuiTexture>();
    pad->texture = makeTexture();
    pad->pixelInset = {0, 0, 64, 64};
    h.step();

    std::vector<GuiText> texts = gui->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "任务完成 !");
    EXPECT_EQ(texts[0].source, GuiDrawSource::Immediate);
    EXPECT_EQ(texts[0].rect, (Rect{10, 10, 200, 30}));
    EXPECT_EQ(texts[1].text, "得分 100");
    EXPECT_EQ(texts[1].source, GuiDrawSource::Retained);
    EXPECT_EQ(texts[1].rect, (Rect{300, 20, 200, 30}));
    EXPECT_EQ(texts[1].color, Color::yellow());
    EXPECT_EQ(texts[1].fontSize, 14);

    // Collapses neighbouring commands of the same source into one entry. A source that appeared in
    // two separate runs would show up twice.
    std::vector<GuiDrawSource> sources;
    for (const GuiDrawCommand& c : gui->drawList())
        if (sources.empty() || sources.back() != c.source) sources.push_back(c.source);
    EXPECT_EQ(sources,
              (std::vector<GuiDrawSource>{GuiDrawSource::Immediate, GuiDrawSource::ScreenTexture,
                                          GuiDrawSource::Retained}));
    scoreObj->setActive(false);
    h.step();
    EXPECT_EQ(gui->texts().size(), 1u) << "a hidden text is not drawn";
    EXPECT_EQ(gui->findText("得分"), nullptr);
}

TEST_F(RetainedUiTest, HigherSortingOrderDrawsLaterAndTakesTheClick) {
    int low = 0, high = 0;
    canvas->sortingOrder = 5;
    // Both buttons cover the same rectangle, so only the sorting order of their canvases decides.
    button("High", {100, 100, 200, 50}, high);
    GameObject* otherRoot = createObject("Other");
    otherRoot->addComponent<Canvas>()->sortingOrder = 0;  // created later, sorted below
    button("Low", {100, 100, 200, 50}, low, otherRoot);
    click({150, 120});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    ASSERT_EQ(gui->drawList().size(), 2u);
    // The mouse is up but still over the button after the click, so the button drawn last has its
    // highlighted colour.
    EXPECT_EQ(gui->drawList()[1].color, UiColorBlock{}.highlighted) << "the hovered one on top";
}

TEST_F(RetainedUiTest, PressOnTheInterfaceIsNotAnImmediateClickBeneath) {
    int immediate = 0, retained = 0;
    drawEachFrame([&] { immediate += Gui::button({100, 100, 400, 100}, "下面"); });
    // It covers only the upper left part of the immediate button, which spans x 100 to 500 and y
    // 100 to 200.
    button("Over", {100, 100, 100, 50}, retained);
    click({150, 120});
    EXPECT_EQ(retained, 1);
    EXPECT_EQ(immediate, 0);
    click({400, 150});
    EXPECT_EQ(immediate, 1) << "beside the retained button the immediate one works";
}

TEST_F(RetainedUiTest, ScreenTexturesUseTheBottomLeftOriginForDrawingAndHits) {
    auto* pad = createObject("Left")->addComponent<GuiTexture>();
    pad->texture = makeTexture();
    pad->pixelInset = {20, 10, 100, 50};  // bottom-left corner of an 800 x 480 screen
    pad->color = Color::gray();
    h.step();
    ASSERT_EQ(gui->drawList().size(), 1u);
    // The top edge in GUI coordinates is 480 - 10 - 50 = 420.
    EXPECT_EQ(gui->drawList()[0].rect, (Rect{20, 420, 100, 50}));
    EXPECT_EQ(gui->drawList()[0].color, Color::gray());
    // hitTest also takes points with a bottom-left origin: the texture covers x 20 to 120 and y 10
    // to 60. The next point is the same spot written with a top-left origin, 480 - 15 = 465, and
    // must miss.
    EXPECT_TRUE(pad->hitTest({25, 15}));
    EXPECT_FALSE(pad->hitTest({25, 465})) << "that is the top of the screen";
    pad->gameObject().setActive(false);
    h.step();
    EXPECT_TRUE(gui->drawList().empty());
    // The same point hit before; an inactive object is neither drawn nor hit.
    EXPECT_FALSE(pad->hitTest({25, 15}));
}

}  // namespace
}  // namespace hv::test
