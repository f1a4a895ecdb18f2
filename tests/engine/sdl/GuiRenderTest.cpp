// The GUI draw list drawn for real: Chinese text inside its measured rectangle, fills, uv
// windows and depth order.

#include <SDL.h>
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"

namespace hv::test {

// Draws GUI through the real backend and reads the window's pixels back to check what was painted.
// Each test sets up a camera, hands a lambda to a Painter component whose onGUI runs it, steps
// some frames and then samples the captured image. The lambdas capture the test's locals by
// reference, so those frames must run while the locals are alive. GUI rectangles and captured
// pixels share one coordinate system with y growing downwards, so a rectangle's numbers can be
// used directly as sample positions.
bool fontsAvailable() {
    GuiSystem* gui = GuiSystem::current();
    return gui && gui->fonts().hasFont();
}

namespace {

using GuiRender = DesktopTest;

/// Runs a function in every GUI pass.
class Painter : public Component {
public:
    std::function<void()> paint;
    void onGUI() override {
        // An empty std::function throws when called, and the component exists before painter()
        // assigns its function.
        if (paint) paint();
    }
};

Painter* painter(std::function<void()> f) {
    auto* p = createObject("Painter")->addComponent<Painter>();
    p->paint = std::move(f);
    return p;
}

TEST_F(GuiRender, ChineseLabelPixelsLieInsideItsMeasuredRect) {
    // With a black sky, every bright pixel in the capture can be counted as part of the label.
    renderSettings().skyTopColor = renderSettings().skyHorizonColor = Color::black();
    camera();
    GuiSystem& gui = *GuiSystem::current();
    if (!gui.fonts().hasFont()) GTEST_SKIP() << "no CJK font on this machine";
    GuiStyle style;
    style.fontSize = 32;
    style.textColor = Color::white();
    const char* text = "警察巡逻";
    painter([&] { Gui::label({60, 80, 200, 60}, text, style); });
    frames(2);

    const GuiDrawCommand* cmd = gui.findText(text);
    // The next line dereferences the command, so a missing one has to end the test here.
    ASSERT_NE(cmd, nullptr);
    const Rect r{cmd->textPosition.x, cmd->textPosition.y, cmd->textSize.x, cmd->textSize.y};
    ASSERT_GT(r.width, 4 * 20.f);  // four wide glyphs

    Image img = backend().capture();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Dim pixels, such as the soft edges of glyphs, count neither as inside nor as
            // outside.
            if (img.at(x, y)[0] < 128) continue;
            // The half pixel offset tests the pixel's centre, so a pixel is not judged by its
            // corner on the rectangle's edge.
            if (r.contains({x + 0.5f, y + 0.5f}))
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Glyphs of four characters spread over the whole width, not one blob.
    int leftHalf = 0, rightHalf = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x)
            if (img.at(x, y)[0] >= 128) (x < r.center().x ? leftHalf : rightHalf)++;
    EXPECT_GT(leftHalf, 50);
    EXPECT_GT(rightHalf, 50);
}

TEST_F(GuiRender, TexturesUseTheirUvWindowTintAndDepth) {
    camera();
    // Left half red, right half blue (rows run from the bottom).
    auto tex = std::make_shared<Texture>(2, 1);
    // Point sampling without mipmaps keeps the two texels unmixed, so pure red and blue can be
    // expected right up to their border.
    tex->setFilterMode(FilterMode::Point);
    tex->setMipmaps(false);
    tex->setPixel(0, 0, Color::red());
    tex->setPixel(1, 0, Color::blue());
    tex->apply();
    painter([&] {
        Gui::drawTextureWithTexCoords({10, 10, 40, 40}, tex, {0.5f, 0, 0.5f, 1});  // blue half
        // The whole texture covers x 60 to 100 and changes colour at 80, hence the samples at 65
        // and 95.
        Gui::drawTexture({60, 10, 40, 40}, tex);
        {
            // The half transparent tint lasts until the inner block ends; the draws after it must
            // be opaque again.
            GuiColorScope tint(Color{1, 1, 1, 0.5f});
            Gui::drawTextureWithTexCoords({110, 10, 40, 40}, tex, {0, 0, 0.5f, 1});
        }
        // Lower depth draws on top though called first.
        Gui::setDepth(-1);
        Gui::drawTextureWithTexCoords({160, 10, 40, 40}, tex, {0.5f, 0, 0.5f, 1});
        Gui::setDepth(0);
        Gui::drawTextureWithTexCoords({170, 20, 40, 40}, tex, {0, 0, 0.5f, 1});
    });
    frames(2);
    Image img = backend().capture();
    EXPECT_TRUE(near(img.at(30, 30), Color::blue()));
    EXPECT_TRUE(near(img.at(65, 30), Color::red()));
    EXPECT_TRUE(near(img.at(95, 30), Color::blue()));
    // Half opaque red over the sky gives the midpoint of the two colours.
    Color halfRed = Color::lerp(kSky, Color::red(), 0.5f);
    EXPECT_TRUE(near(img.at(130, 30), halfRed, 4));
    // The last two squares overlap in x 170 to 200 and y 20 to 50. This sample lies in the
    // overlap, so blue shows that depth -1 won; (205, 55) lies in the red square alone.
    EXPECT_TRUE(near(img.at(190, 40), Color::blue()));
    EXPECT_TRUE(near(img.at(205, 55), Color::red()));
}

TEST_F(GuiRender, BoxBackgroundsAreNineSlicedAndMatricesRotate) {
    camera();
    // A 3x3 frame: blue border pixels around one red middle pixel.
    auto frame = std::make_shared<Texture>(3, 3, Color32{0, 0, 255, 255});
    frame->setFilterMode(FilterMode::Point);
    frame->setMipmaps(false);
    frame->setPixel(1, 1, Color::red());
    frame->apply();
    GuiStyle framed;
    framed.normal.background = frame;
    framed.normal.color = Color::white();
    framed.border = {1, 1, 1, 1};
    painter([&] {
        // The box spans x 20 to 79 and y 20 to 59, so its one pixel border leaves red from 21 to
        // 78 and 21 to 58. Plain stretching would make each texel 20 pixels wide and turn (22, 40)
        // blue.
        Gui::box({20, 20, 60, 40}, "", framed);
        // A bar 100 wide and 10 high, turned a quarter about its centre: 10 wide, 100 high.
        GuiMatrixScope keep;
        // The rotation has to be set before the draw it turns. The bar goes from x 150 to 250, y
        // 115 to 125, to x 195 to 205, y 70 to 170.
        Gui::rotateAroundPivot(90, {200, 120});
        Gui::drawTexture({150, 115, 100, 10}, frame);
    });
    frames(2);
    Image img = backend().capture();
    // Corners and edges keep one texture pixel of border; the middle stretches.
    EXPECT_TRUE(near(img.at(20, 20), Color::blue()));
    EXPECT_TRUE(near(img.at(79, 59), Color::blue()));
    EXPECT_TRUE(near(img.at(50, 20), Color::blue()));
    EXPECT_TRUE(near(img.at(22, 40), Color::red()));
    EXPECT_TRUE(near(img.at(50, 40), Color::red()));
    EXPECT_TRUE(near(img.at(78, 58), Color::red()));

    EXPECT_FALSE(near(img.at(200, 75), kSky)) << "the turned bar reaches up";
    EXPECT_FALSE(near(img.at(200, 165), kSky)) << "and down";
    EXPECT_TRUE(near(img.at(160, 120), kSky)) << "but no longer sideways";
    EXPECT_TRUE(near(img.at(240, 120), kSky));
}

TEST_F(GuiRender, ButtonsShowTheirPressedLook) {
    camera();
    auto skin = std::make_shared<GuiSkin>();
    GuiStyle& s = *skin->find("button");
    // Without a background picture the button shows the state's plain colour, which the samples
    // compare.
    s.normal.background = nullptr;
    s.normal.color = Color::red();
    s.hover.color = Color::green();
    s.active.color = Color::blue();
    painter([&] {
        Gui::setSkin(skin);
        Gui::button({100, 100, 80, 40}, "");
    });
    pointerAt(10, 10);
    EXPECT_TRUE(near(backend().capture().at(140, 120), Color::red()));
    pointerAt(140, 120);
    EXPECT_TRUE(near(backend().capture().at(140, 120), Color::green()));
    click(140, 120, true);
    frames(2);
    EXPECT_TRUE(near(backend().capture().at(140, 120), Color::blue()));
    // The pointer still rests on the button after the release, so the hover colour returns and not
    // the normal one.
    click(140, 120, false);
    frames(2);
    EXPECT_TRUE(near(backend().capture().at(140, 120), Color::green()));
}

}  // namespace
}  // namespace hv::test
