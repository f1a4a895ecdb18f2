/*
 * Builds the on-screen controls for several device classes and compares sizes, rectangles and
 * touch zones with worked-out numbers, then checks tints, the beacon button, the ad start-up and
 * the pause button. Each test first writes the screen size and the static Config values, because
 * the layout is already computed when buildGuiControl() returns. Start-up effects such as the
 * banner are checked only after a frame has been stepped. The pause tests add a skin and a pause
 * menu, then drive the button with raw mouse input.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/GuiControlBuilder.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/PauseGui.h"
#include "platform/ads/AdService.h"
#include "support/GameFixture.h"

namespace game {
namespace {

struct R {
    float x, y, w, h;
};

// Screen and Config inputs first, then the expected sizes and rectangles. Sizes normally grow with
// the ratio: a pad of 198 at ratio 1.6 is 316.8. On dense tablets a cap takes over, so at 294 dpi
// the same ratio gives 295.153. The mini class starts from other bases: 163.2 at ratio 0.8 means
// 204, not 198.
struct LayoutCase {
    const char* name;
    int W, H;
    float ratio, dpi;
    bool tablet, miniTablet, mini, leftHand;
    float P, B, camera, p8, py8, p32;
    R left, right, steer, beacon, map, centre;
};

// Expected values worked out by hand from the layout rules (P pad size, p32 and p8 margins,
// B button size) for each device class.
const LayoutCase kCases[] = {
    {"phone",
     800,
     480,
     1,
     160,
     false,
     false,
     false,
     false,  //
     198,
     80,
     60,
     8,
     8,
     32,
     {704, 32, 94.286f, 253.44f},
     {40, 80, 198, 94.286f},
     {550.2f, 32, 217.8f, 217.8f},
     {538, 72, 96, 96},
     {661.4f, 341.4f, 138.6f, 138.6f},
     {265.8f, 168, 268.4f, 240}},
    {"phone, left hand",
     800,
     480,
     1,
     160,
     false,
     false,
     false,
     true,  //
     198,
     80,
     60,
     8,
     8,
     32,
     {570, 32, 94.286f, 253.44f},
     {32, 80, 198, 94.286f},
     {32, 32, 217.8f, 217.8f},
     {537.714f, 72, 96, 96},
     {661.4f, 341.4f, 138.6f, 138.6f},
     {265.8f, 168, 268.4f, 240}},
    {"small phone",
     640,
     360,
     0.8f,
     160,
     false,
     false,
     true,
     false,  //
     163.2f,
     64,
     48,
     6.4f,
     6.4f,
     16,
     {592, 16, 77.714f, 208.896f},
     {22.4f, 44.8f, 163.2f, 77.714f},
     {444.48f, 16, 179.52f, 179.52f},
     {444.8f, 38.4f, 76.8f, 76.8f},
     {525.76f, 245.76f, 114.24f, 114.24f},
     {203.52f, 126, 232.96f, 180}},
    {"small tablet",
     1280,
     720,
     1.6f,
     294,
     false,
     true,
     false,
     false,  //
     295.153f,
     122.98f,
     92.235f,
     12.298f,
     12.298f,
     49.192f,
     {1132.424f, 49.192f, 140.549f, 377.796f},
     {61.49f, 122.98f, 295.153f, 140.549f},
     {906.14f, 49.192f, 324.668f, 324.668f},
     {886.463f, 110.682f, 147.576f, 147.576f},
     {1073.393f, 513.393f, 206.607f, 206.607f},
     {398.456f, 252, 483.087f, 360}},
    {"tablet, caps bite",
     2560,
     1600,
     3.2f,
     320,
     true,
     false,
     false,
     false,  //
     468.293f,
     221.659f,
     156.098f,
     24.976f,
     25.6f,
     99.902f,
     {2260.293f, 99.902f, 222.997f, 599.415f},
     {124.878f, 249.756f, 468.293f, 222.997f},
     {1944.976f, 99.902f, 515.122f, 515.122f},
     {1891.902f, 224.78f, 265.99f, 265.99f},
     {2232.195f, 1272.195f, 327.805f, 327.805f},
     {664.976f, 560, 1230.049f, 800}},
    {"tablet, caps above the base sizes",
     1280,
     800,
     1.6f,
     220,
     true,
     false,
     false,
     false,  //
     316.8f,
     128,
     96,
     12.8f,
     12.8f,
     51.2f,
     {1126.4f, 51.2f, 150.857f, 405.504f},
     {64, 128, 316.8f, 150.857f},
     {880.32f, 51.2f, 348.48f, 348.48f},
     {860.8f, 115.2f, 153.6f, 153.6f},
     {1058.24f, 578.24f, 221.76f, 221.76f},
     {425.28f, 280, 429.44f, 400}},
};

// The expected numbers are rounded to at most three decimals, hence a tolerance of 2e-3 instead of
// a float comparison.
void expectRect(const hv::Rect& got, const R& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 2e-3f);
    EXPECT_NEAR(got.y, want.y, 2e-3f);
    EXPECT_NEAR(got.width, want.w, 2e-3f);
    EXPECT_NEAR(got.height, want.h, 2e-3f);
}

class ManageGUILayoutTest : public hv::test::GameTest {
protected:
    // Config is static and outlives a case, so every input is written each time; one left out
    // would carry over from the previous device.
    ManageGUI* build(const LayoutCase& c) {
        engine().screen().touchPlatform = true;  // the phone's on-screen controls
        engine().screen().width = c.W;
        engine().screen().height = c.H;
        Config::WidthRatio = Config::HeightRatio = c.ratio;
        Config::screenDPI = c.dpi;
        Config::Tablette = c.tablet;
        Config::MiniTablette = c.miniTablet;
        Config::Mini = c.mini;
        Config::leftHand = c.leftHand;
        return content::buildGuiControl()->getComponent<ManageGUI>();
    }
    void clear() { world().clear(); }
};

TEST_F(ManageGUILayoutTest, SizesAndRectanglesPerDeviceClassAndHand) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ManageGUI* g = build(c);
        ASSERT_NE(g, nullptr);
        EXPECT_NEAR(g->size_Pad, c.P, 2e-3f);
        EXPECT_NEAR(g->size_OneBTX, c.B, 2e-3f);
        EXPECT_NEAR(g->size_CameraX, c.camera, 2e-3f);
        EXPECT_NEAR(g->pad_8, c.p8, 2e-3f);
        EXPECT_NEAR(g->padY_8, c.py8, 2e-3f);
        EXPECT_NEAR(g->pad_32, c.p32, 2e-3f);
        // Right-handed, x is the width less three p32 margins: 800 - 96 = 704. Left-handed it is
        // 800 - 198 - 32 = 570.
        expectRect(g->guiLeftPad->pixelInset, c.left, "throttle pad");
        expectRect(g->guiRightPad->pixelInset, c.right, "steering pad");
        // The wheel is 1.1 pads wide, 217.8 on the phone, and one p32 from the side: x is 800 -
        // 217.8 - 32 = 550.2, or 32 for the left hand.
        expectRect(g->guiSteerPad->pixelInset, c.steer, "steering wheel");
        expectRect(g->guiBreak->pixelInset, c.beacon, "beacon button");
        // y counts from the bottom here: 341.4 + 138.6 = 480 puts the map in the top right corner,
        // whichever hand is set.
        expectRect(g->buttonMap->myRect, c.map, "map button");
        // Centred between equal side gaps: 800 - 2 · 265.8 = 268.4. It starts at 0.35 of the
        // height and covers half of it.
        expectRect(g->guiCenterPad->pixelInset, c.centre, "drag area");
        // Unlike the insets above, this rectangle counts y from the top, so 0, 0 is the top left
        // corner.
        expectRect(g->rectPause, {0, 0, c.camera, c.camera}, "pause button");

        // Every widget was started after its rectangle was placed.
        expectRect(g->padLeftPad->touchZone, c.left, "throttle zone");
        expectRect(g->padRightPad->touchZone, c.right, "steering zone");
        expectRect(g->padSteerPad->touchZone, c.steer, "wheel zone");
        expectRect(g->buttonBreak->touchZone, c.beacon, "beacon zone");
        expectRect(g->buttonMap->touchZone, c.map, "map zone");
        expectRect(g->padCenterPad->touchZone, c.centre, "drag zone");
        EXPECT_TRUE(g->padLeftPad->isActive && g->padRightPad->isActive &&
                    g->padSteerPad->isActive && g->padCenterPad->isActive);
        // Removes the controls before the next case, so that lookups by name cannot find those of
        // the previous device.
        clear();
    }
}

TEST_F(ManageGUILayoutTest, TintsPadsWheelAndBeaconButNotTheDragArea) {
    ManageGUI* g = build(kCases[0]);
    for (hv::GuiTexture* t :
         {g->guiLeftPad.get(), g->guiRightPad.get(), g->guiSteerPad.get(), g->guiBreak.get()}) {
        EXPECT_FLOAT_EQ(t->color.r, 0.5f);
        EXPECT_FLOAT_EQ(t->color.a, 100.f / 255.f);
    }
    EXPECT_FLOAT_EQ(g->guiCenterPad->color.a, 1);
    // The wheel is drawn by its widget, not as a screen texture.
    EXPECT_FALSE(g->guiSteerPad->enabled());
    EXPECT_NE(g->padSteerPad->wheelTexture, nullptr);
}

TEST_F(ManageGUILayoutTest, BeaconButtonShowsOnAtStartAndFollowsRefresh) {
    ManageGUI* g = build(kCases[0]);
    ASSERT_NE(g->Break0, nullptr);
    ASSERT_NE(g->Break1, nullptr);
    EXPECT_NE(g->Break0, g->Break1);
    // The starting texture is set by the time one frame has run. Break1 belongs to false and
    // Break0 to true.
    h.step();
    EXPECT_EQ(g->guiBreak->texture, g->Break1);
    g->RefreshBreakTexture(true);
    EXPECT_EQ(g->guiBreak->texture, g->Break0);
    g->RefreshBreakTexture(false);
    EXPECT_EQ(g->guiBreak->texture, g->Break1);
    EXPECT_EQ(g->steerPadObject(), hv::GameObject::find("SteerPad"));
    EXPECT_EQ(g->rightPadObject(), hv::GameObject::find("RightPad"));
}

TEST_F(ManageGUILayoutTest, StartShowsTheAdElementAndTheBottomBanner) {
    hv::GameObject* ad = hv::createObject("gamead");
    ad->setActive(false);
    content::GuiControlOptions options;
    options.gamead = ad;
    content::buildGuiControl(options);
    // Building alone must not show the banner; it and the ad element appear with the first frame.
    EXPECT_FALSE(ads::service().bannerVisible());
    h.step();
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_TRUE(ads::service().bannerVisible());
}

// The pause button is pressed and released with the mouse inside its rectangle.
class PauseButtonTest : public ManageGUILayoutTest {
protected:
    void SetUp() override {
        ManageGUILayoutTest::SetUp();
        Config::guiskin = std::make_shared<hv::GuiSkin>();
        hv::GuiStyle style;
        style.name = "PauseBT";
        // The style needs a visible fill, since drawn() recognises the button by its Box command
        // in the draw list.
        style.normal = hv::GuiStyleState::fill(hv::Color::red());
        Config::guiskin->addStyle(style);
        // Created before the controls, which get no reference to it from build() and yet must end
        // up pointing at it.
        pause = hv::createObject("PauseBox")->addComponent<PauseGui>();
        gui = build(kCases[0]);
    }
    // A press and its release need a frame each, as a GUI button fires on release. The mouse
    // counts y from the bottom, so 460 of 480 is 20 from the top, inside the 60 × 60 button of the
    // phone case.
    void click() {
        hv::RawInput& raw = hv::input().raw();
        raw.mousePosition = {20, 480 - 20};  // 20 px from the top-left corner
        raw.mouseButtons[0] = true;
        h.step();
        raw.mouseButtons[0] = false;
        h.step();
    }
    // Steps a frame first, because the draw list would otherwise still show the step that was set
    // before.
    bool drawn() {
        h.step();
        for (const hv::GuiDrawCommand& c : hv::GuiSystem::current()->drawList())
            if (c.kind == hv::GuiDrawKind::Box && c.rect == gui->rectPause) return true;
        return false;
    }
    PauseGui* pause = nullptr;
    ManageGUI* gui = nullptr;
};

TEST_F(PauseButtonTest, DrawnOnlyInThePlayAndPauseSteps) {
    EXPECT_EQ(gui->pauseMenu.get(), pause);
    // Goes through the numeric steps 0 to 10, so a renumbering of Step also has to change the four
    // values expected here.
    for (int step = 0; step <= 10; ++step) {
        RunState::setForTests(static_cast<Step>(step));
        const bool want = step == 0 || step == 1 || step == 3 || step == 5;
        EXPECT_EQ(drawn(), want) << "step " << step;
    }
}

TEST_F(PauseButtonTest, PressPausesAndPressAgainResumes) {
    RunState::setForTests(Step::InGame);
    click();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(Config::LastStep, Config::stepInGame);
    click();  // works while paused (time scale 0)
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // The button is not drawn in this step, so a click at the same place must leave the step
    // alone.
    RunState::setForTests(Step::WinMission);
    click();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

}  // namespace
}  // namespace game
