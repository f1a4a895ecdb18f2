// The world's interface on a desktop and on a touch platform: which controls are in play, the
// key hints, the pause dialog's control section, and a window that changes size.

#include <gtest/gtest.h>

#include <memory>

#include "app/runner/SimRunner.h"
#include "engine/core/Api.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/ui/KeyHints.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/PauseGui.h"

namespace {

using game::Config;

constexpr float kDt = 1.0f / 30;
constexpr const char* kDrivingControls[] = {"LeftPad", "RightPad", "SteerPad", "BreakButton",
                                            "CenterPad"};

// Runs the whole FreeFlight scene in a simulated runner, once per start. Config is static and
// outlives a runner, so it is reset both before a world is built and after the last one is gone.
class WorldInterface : public ::testing::Test {
protected:
    void start(bool touch, int width = 1280, int height = 720) {
        Config::resetForTests();
        hv::sim::SimOptions o;
        o.scene = "FreeFlight";
        o.dt = kDt;
        o.touch = touch;
        o.screenWidth = width;
        o.screenHeight = height;
        runner_ = std::make_unique<hv::sim::SimRunner>(o);
        std::string error;
        ASSERT_TRUE(runner_->setUp(error)) << error;
        runner_->runFrames(3);
    }
    void TearDown() override {
        // The world goes first, so nothing in it is still alive when the settings under it are
        // reset.
        runner_.reset();
        Config::resetForTests();
    }
    // Whole frames only: a fraction of a frame is dropped by the cast.
    void seconds(float s) { runner_->runFrames(static_cast<int>(s / kDt)); }
    // An object counts as shown only if its parents are active too; one that is not found counts
    // as not shown.
    static bool shown(const char* name) {
        hv::GameObject* g = game::findObjectAnywhere(name);
        return g && g->activeInHierarchy();
    }
    // Needs a world made by start, since the lookup is dereferenced unchecked.
    static game::ManageGUI& layout() {
        return *game::findObjectAnywhere("GuiControl")->getComponent<game::ManageGUI>();
    }
    hv::Engine& engine() { return runner_->engine(); }
    std::unique_ptr<hv::sim::SimRunner> runner_;
};

TEST_F(WorldInterface, ADesktopHidesTheDrivingControlsAndKeepsMapAndPause) {
    start(false);
    for (const char* name : kDrivingControls)
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("MapButton"));
    // Pause is checked through its rectangle in the layout, not as an object looked up by name.
    EXPECT_GT(layout().rectPause.width, 0);
}

TEST_F(WorldInterface, ATouchPlatformPlaysTheOnScreenControls) {
    start(true);
    for (const char* name : {"LeftPad", "BreakButton", "CenterPad"})
        EXPECT_TRUE(shown(name)) << name;
    // One steering control of the stored scheme (buttons by default).
    EXPECT_NE(shown("RightPad"), shown("SteerPad"));
}

TEST_F(WorldInterface, KeyHintsShowForTheFirstSecondsOfADriveFromTheBindings) {
    start(false);
    auto* hints = game::findObjectAnywhere("GuiControl")->getComponent<game::KeyHints>();
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(Config::Step == Config::stepInGameButNotReady ||
                Config::Step == Config::stepInGame);
    seconds(1);
    EXPECT_TRUE(hints->showing());
    EXPECT_NE(hints->text().find("加速 ↑/W"), std::string::npos) << hints->text();
    EXPECT_NE(hints->text().find("暂停 Esc"), std::string::npos) << hints->text();
    // Together with the second already played, this goes past the whole showing time.
    seconds(game::KeyHints::kShowSeconds);
    EXPECT_FALSE(hints->showing());
}

TEST_F(WorldInterface, TheKeyHintsFadeOutOverTheirLastSecondMeasuredOnce) {
    start(false);
    auto* hints = game::findObjectAnywhere("GuiControl")->getComponent<game::KeyHints>();
    ASSERT_NE(hints, nullptr);
    hv::GuiSystem& gui = *engine().subsystem<hv::GuiSystem>();
    // The strip is found by its exact text among the draw commands, so the value is what reached
    // the screen and not the component's own idea of its alpha.
    auto barAlpha = [&]() -> float {  // the strip's text as drawn this frame, -1 when absent
        for (const hv::GuiDrawCommand& c : gui.drawList())
            if (c.kind == hv::GuiDrawKind::Text && c.text == hints->text()) return c.color.a;
        return -1;
    };
    // Stops short of the last second; the 1.5 s that follow then land inside it, leaving under
    // half a second, roughly a dozen frames, to follow one by one.
    seconds(game::KeyHints::kShowSeconds - 2);
    ASSERT_TRUE(hints->showing());
    EXPECT_FLOAT_EQ(barAlpha(), 1) << "opaque before its last second";
    seconds(1.5f);  // into the fade, the car standing: nothing on the HUD changes but the fade
    // Taken once the fade has begun, so the earlier measuring of the text is already in the count
    // and any rise comes from the fading frames.
    const uint64_t measured = gui.fonts().measureCount();
    float last = barAlpha();
    ASSERT_GT(last, 0);
    ASSERT_LT(last, 1);
    int fading = 0;
    while (hints->showing()) {
        runner_->runFrames(1);
        const float alpha = barAlpha();
        // On the frame that ends the showing the strip is no longer drawn and barAlpha gives -1,
        // which would fail the check for a positive alpha.
        if (!hints->showing()) break;
        EXPECT_LT(alpha, last) << "frame " << fading;
        EXPECT_GT(alpha, 0);
        last = alpha;
        ++fading;
    }
    // Makes sure the loop really followed a fade; without it, hints that vanished at once would
    // pass.
    EXPECT_GE(fading, 5);
    EXPECT_EQ(barAlpha(), -1) << "gone once the time is up";
    EXPECT_EQ(gui.fonts().measureCount(), measured) << "the fading text is not measured anew";
}

TEST_F(WorldInterface, KeyHintsFollowRemappedKeysAndStayOffOnTouch) {
    // describe works on a set of bindings alone, so this half needs no world. Only slot 0 of the
    // throttle is replaced; the W in the other slot stays, which gives I/W.
    hv::KeyBindings b;
    b.bind(hv::Action::Throttle, 0, hv::Key::I);
    b.bind(hv::Action::Map, 0, hv::Key::None);
    const std::string text = game::KeyHints::describe(b);
    EXPECT_NE(text.find("加速 I/W"), std::string::npos) << text;
    EXPECT_EQ(text.find("地图"), std::string::npos) << "no key, no hint: " << text;
    EXPECT_NE(game::KeyHints::describe(b, true).find('\n'), std::string::npos);

    start(true);
    seconds(1);
    EXPECT_FALSE(game::findObjectAnywhere("GuiControl")->getComponent<game::KeyHints>()->showing());
}

TEST_F(WorldInterface, ThePauseDialogOffersTheControlSchemeOnTouchAndTheKeysOnADesktop) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "desktop");
        start(touch);
        auto* pause = game::findObjectAnywhere("PauseBox")->getComponent<game::PauseGui>();
        ASSERT_NE(pause, nullptr);
        pause->askForPause();
        // The request gets one frame to take effect before the step is read.
        runner_->runFrames(1);
        ASSERT_EQ(Config::Step, Config::stepPause);
        EXPECT_EQ(shown("ControlChoice"), touch);
        EXPECT_EQ(shown("KeyHints"), !touch);
        if (!touch) {
            EXPECT_NE(pause->keyHints->text.find("警笛 空格"), std::string::npos);
        }
        // The on-screen steering stays hidden on a desktop whichever scheme is stored.
        pause->onClick_ControlWheel();
        // Reads the object's own flag, not that of its parents, so the answer depends on the
        // scheme just chosen even if something above it is hidden during the pause.
        EXPECT_EQ(game::findObjectAnywhere("SteerPad")->activeSelf(), touch);
        // The old world must go before the next start, which builds the new runner before the
        // assignment would drop the old one.
        runner_.reset();
    }
}

// Compares two ways to the same size: a running world whose window is changed, and a new one
// opened at that size. Each must give the same ratios and rectangles.
TEST_F(WorldInterface, AResizedWindowLaysOutAsAWindowOpenedAtThatSize) {
    struct Layout {
        float widthRatio, fictifHeight;
        hv::Rect map, pause, throttle, throttleZone, beacon;
    };
    // Copies the values out, because the first world and its controls are destroyed before the
    // comparison and Config is reset by the next start.
    auto read = [] {
        const game::ManageGUI& g = layout();
        return Layout{Config::WidthRatio,    Config::FictifHeight,     g.buttonMap->myRect,
                      g.rectPause,           g.guiLeftPad->pixelInset, g.padLeftPad->touchZone,
                      g.guiBreak->pixelInset};
    };
    auto expectSame = [](const Layout& got, const Layout& want) {
        EXPECT_FLOAT_EQ(got.widthRatio, want.widthRatio);
        EXPECT_FLOAT_EQ(got.fictifHeight, want.fictifHeight);
        for (auto [a, b] : {std::pair{got.map, want.map},
                            {got.pause, want.pause},
                            {got.throttle, want.throttle},
                            {got.throttleZone, want.throttleZone},
                            {got.beacon, want.beacon}}) {
            // A hundredth of a unit is allowed on each side, since the two layouts may round
            // differently.
            EXPECT_NEAR(a.x, b.x, 1e-2f);
            EXPECT_NEAR(a.y, b.y, 1e-2f);
            EXPECT_NEAR(a.width, b.width, 1e-2f);
            EXPECT_NEAR(a.height, b.height, 1e-2f);
        }
    };
    // A phone-sized window made larger, then narrower: the device class, the virtual screen's
    // shape and every control follow.
    for (auto [w, h] : {std::pair{1920, 1080}, {800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // 640x360 has the shape of 1920x1080, so the first case changes size alone; 800x600 is 4:3
        // and changes the shape as well.
        start(true, 640, 360);
        const Layout before = read();
        // The size is written straight to the engine's screen, and the single frame after it is
        // all the layout gets to notice and follow.
        engine().screen().width = w;
        engine().screen().height = h;
        runner_->runFrames(1);
        const Layout resized = read();
        // Shows that the layout moved at all before it is compared with the fresh one.
        EXPECT_NE(resized.map.x, before.map.x);
        runner_.reset();
        start(true, w, h);
        expectSame(resized, read());
        runner_.reset();
    }
}

}  // namespace
