// Window events as SDL delivers them: focus and minimising pause the application, closing the
// window quits cleanly with preferences saved, screen facts are filled.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopFixture.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "support/Recorder.h"

namespace hv::test {
namespace {

class WindowEvents : public DesktopTest {
protected:
    // A member, so the recorder can still note its onDestroy when the fixture tears down.
    std::vector<std::string> events;
};

// Keeps order and repeats, so a second pause told for the same state would show up as an extra
// entry, while other callbacks the recorder notes are left out.
std::vector<std::string> pauses(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e == "r:pause" || e == "r:resume") out.push_back(e);
    return out;
}

TEST_F(WindowEvents, FocusAndMinimisingPauseTheApplicationOnce) {
    createObject("R")->addComponent<Recorder>(events, "r");
    frames(1);
    const unsigned w = backend().windowId();

    struct Step {
        std::vector<SDL_WindowEventID> push;
        std::vector<std::string> expected;
        bool paused;
    };
    // The rows run in order on one window, each starting from the state the row before left. The
    // second expects silence only because the first already paused, and the last resumes on the
    // restore alone because no focus loss came before it.
    const Step steps[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, {"r:pause"}, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, {}, true},  // already paused: not told twice
        {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}, {"r:resume"}, false},
        {{SDL_WINDOWEVENT_MINIMIZED}, {"r:pause"}, true},
        {{SDL_WINDOWEVENT_RESTORED}, {"r:resume"}, false},
    };
    for (const Step& s : steps) {
        // Cleared before the push, so the comparison sees just what this step caused.
        events.clear();
        for (SDL_WindowEventID id : s.push)
            windowEvent(id, w);
        // One frame takes in the whole step, so a restore and a focus gain arriving together must
        // give a single resume.
        frames(1);
        EXPECT_EQ(pauses(events), s.expected);
        EXPECT_EQ(backend().paused(), s.paused);
    }
}

TEST_F(WindowEvents, EventsOfOtherWindowsAreIgnored) {
    createObject("R")->addComponent<Recorder>(events, "r");
    // An id that differs from the fixture's own window; the same event with the right id pauses
    // the application.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, backend().windowId() + 100);
    frames(1);
    EXPECT_TRUE(pauses(events).empty());
}

TEST_F(WindowEvents, FocusLossReleasesHeldKeys) {
    key(SDLK_UP, true);
    frames(1);
    EXPECT_TRUE(engine().input().getKey(Key::Up));
    // No key-up is sent for the held key, so the false below can only come from the focus loss
    // itself.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_FALSE(engine().input().getKey(Key::Up));
}

TEST_F(WindowEvents, ClosingTheWindowQuitsAndSavesPreferences) {
    createObject("R")->addComponent<Recorder>(events, "r");
    engine().prefs().setInt("HighScore", 42);
    frames(1);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    // Stepped directly because the return value matters: false tells the caller's loop to end.
    EXPECT_FALSE(app().step(1.f / 60));
    EXPECT_TRUE(engine().quitRequested());
    ASSERT_TRUE(std::filesystem::exists(h.prefsPath()));
    // A second store reads the file afresh, so 42 has to come from disk and not from the engine's
    // memory. A missing key would give the default 0.
    PlayerPrefs onDisk(h.prefsPath());
    onDisk.load();
    EXPECT_EQ(onDisk.getInt("HighScore", 0), 42);
}

TEST_F(WindowEvents, AGameThatAsksFirstKeepsTheWindowOpenUntilTheSecondClose) {
    int asked = 0;
    // Returning true holds the close back. The first call makes asked 1 and returns true; the
    // second makes it 2 and returns false, which lets the quit go through.
    engine().setCloseHandler([&asked] { return ++asked == 1; });  // asks once, then lets go
    frames(1);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app().step(1.f / 60)) << "the first close only opens the question";
    EXPECT_FALSE(engine().quitRequested());
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(app().step(1.f / 60));
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(asked, 2);
}

TEST_F(WindowEvents, ScreenFactsAreFilledAtOpening) {
    const ScreenState& s = engine().screen();
    EXPECT_EQ(s.width, kWidth);
    EXPECT_EQ(s.height, kHeight);
    EXPECT_GT(s.dpi, 0.f);
    EXPECT_FALSE(s.touchPlatform);
}

TEST(SoftwareRasteriser, IsKnownByTheRendererNamesOfMesa) {
    // The radeonsi row mentions LLVM as llvmpipe does, yet is hardware, so matching on that word
    // alone would be wrong.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlBackend::isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST_F(WindowEvents, TheRenderSystemKnowsWhetherASoftwareRasteriserDraws) {
    // The suite runs under a virtual display, drawn by Mesa's software rasteriser.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and the name is passed on below.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(RenderSystem::find()->softwareRasteriser(),
              SdlBackend::isSoftwareRasteriser(renderer));
}

TEST_F(WindowEvents, KeysAndMouseReachTheEngineWithYUp) {
    key(SDLK_ESCAPE, true);
    frames(1);
    EXPECT_TRUE(engine().input().getKeyDown(Key::Escape));
    EXPECT_TRUE(engine().input().getButton("Cancel"));
    pointerAt(10, 20);
    // SDL counts rows from the top and the engine from the bottom: row 0 becomes kHeight - 1, and
    // row 20 becomes kHeight - 1 - 20.
    EXPECT_EQ(engine().input().mousePosition(), (Vector2{10, float(kHeight - 1 - 20)}));
}

TEST_F(WindowEvents, F11TogglesFullscreenUnlessThePlayerGaveItToAnAction) {
    ASSERT_FALSE(engine().screen().fullScreen);
    key(SDLK_F11, true);
    frames(1);
    // Released between presses so that the next one is a fresh press and not a key still held.
    key(SDLK_F11, false);
    EXPECT_TRUE(engine().screen().fullScreen);
    key(SDLK_F11, true);
    frames(1);
    key(SDLK_F11, false);
    frames(1);
    EXPECT_FALSE(engine().screen().fullScreen);

    // From here the same key belongs to an action, so the press must reach Map and leave the
    // window as it was.
    engine().input().bindings().bind(Action::Map, 0, Key::F11);
    key(SDLK_F11, true);
    frames(1);
    EXPECT_FALSE(engine().screen().fullScreen);
    EXPECT_TRUE(engine().input().getActionDown(Action::Map));
}

TEST_F(WindowEvents, AWindowSizeChosenInTheSettingsResizesTheWindowAndTheView) {
    // These two fields are the request; width and height, checked below, are the result once
    // frames have run.
    engine().screen().windowWidth = 800;
    engine().screen().windowHeight = 600;
    frames(3);
    EXPECT_EQ(engine().screen().width, 800);
    EXPECT_EQ(engine().screen().height, 600);
    EXPECT_EQ(backend().width(), 800);
}

class TouchWindow : public DesktopTest {
protected:
    void configure(DesktopOptions& o) override { o.touch = true; }
};

TEST_F(TouchWindow, ReportsATouchPlatformAndTurnsClicksIntoTouches) {
    EXPECT_TRUE(engine().screen().touchPlatform);
    EXPECT_TRUE(backend().input().touchMode());
    click(40, 30, true);
    frames(1);
    ASSERT_EQ(engine().input().touchCount(), 1);
    EXPECT_EQ(engine().input().getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(engine().input().getTouch(0).position, (Vector2{40, float(kHeight - 1 - 30)}));
    click(40, 30, false);
    frames(1);
    // The lifted finger still counts in the frame of its release, otherwise a game could not see
    // the Ended phase.
    ASSERT_EQ(engine().input().touchCount(), 1);
    EXPECT_EQ(engine().input().getTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace hv::test
