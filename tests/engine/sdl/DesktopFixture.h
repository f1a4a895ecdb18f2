#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// A real window (320x240) on the display, with the engine's modules installed by the backend.
/// Skips when no display can be opened. Sound goes to OpenAL Soft's null output.
class DesktopTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        DesktopOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.debug = true;
        o.keepFrames = true;  // pictures are read after the frame's swap
        o.appName = "quarry";
        configure(o);
        app_ = std::make_unique<DesktopApp>(h.engine(), o);
        std::string error;
        if (!app_->open(error)) GTEST_SKIP() << "no display: " << error;
        // Other tests' windows come and go on the same display and move focus and the pointer
        // about; only the events a test sends itself reach the backend.
        SDL_SetEventFilter(&DesktopTest::onlyOwnEvents, this);
        SDL_FilterEvents(&DesktopTest::onlyOwnEvents, this);
        // The settings every picture test relies on: a flat sky and no sun unless asked.
        RenderSettings& s = renderSettings();
        s.skyTopColor = s.skyHorizonColor = kSky;
        s.ambientLight = Color::white();
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        h.engine().world().clear();
    }

    /// Puts `e` into SDL's queue as if the system had sent it.
    void push(SDL_Event e) {
        sending_ = true;
        SDL_PushEvent(&e);
        sending_ = false;
    }

    /// Fixtures change the window's settings here before it opens.
    virtual void configure(DesktopOptions& /*options*/) {}

    SdlBackend& backend() { return app_->backend(); }
    DesktopApp& app() { return *app_; }
    Engine& engine() { return h.engine(); }

    /// Runs `n` frames; the picture of the last one can then be captured.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(app_->step(1.f / 60.f));
    }

    /// Moves the pointer to window pixel (x, y) from the top-left.
    void pointerAt(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = backend().windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
        frames(1);
    }
    /// A left-button press or release at window pixel (x, y).
    void click(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = backend().windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    /// A key press or release.
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = backend().windowId();
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        push(e);
    }
    /// A window event for window `window` (0: this test's window).
    void windowEvent(SDL_WindowEventID id, unsigned window = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window ? window : backend().windowId();
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }

    /// A camera at `pos` looking along +Z.
    Camera* camera(Vector3 pos = {0, 0, -5}) {
        GameObject* go = createObject("Camera");
        go->transform().setPosition(pos);
        return go->addComponent<Camera>();
    }
    /// A box of `size` at `pos` drawn with an unlit material of `color`.
    MeshRenderer* box(Vector3 pos, Color color, Vector3 size = Vector3::one(), bool unlit = true) {
        GameObject* go = createObject("Box");
        go->transform().setPosition(pos);
        go->addComponent<MeshFilter>()->mesh = MeshBuilder::box(size);
        auto* r = go->addComponent<MeshRenderer>();
        auto m = std::make_shared<Material>("test");
        m->setColor(color);
        m->setUnlit(unlit);
        r->setSharedMaterial(m);
        return r;
    }

    static constexpr Color kSky{0.2f, 0.6f, 0.4f, 1};

    static int onlyOwnEvents(void* self, SDL_Event* e) {
        if (static_cast<DesktopTest*>(self)->sending_) return 1;
        switch (e->type) {
            case SDL_WINDOWEVENT:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return 0;
            default:
                return 1;
        }
    }
    bool sending_ = false;

    Harness h;
    std::unique_ptr<DesktopApp> app_;
};

/// True when the GUI found a real font (defined where the GUI's headers are included: the render
/// model's TextMesh and the GUI name their text anchors alike, so no file can include both).
bool fontsAvailable();

/// The 8-bit value a colour channel comes out as.
inline int byteOf(float c) {
    return static_cast<int>(c * 255.f + 0.5f);
}

/// True when pixel `p` is within `tol` of `c` in every channel.
inline bool near(const uint8_t* p, Color c, int tol = 3) {
    return std::abs(p[0] - byteOf(c.r)) <= tol && std::abs(p[1] - byteOf(c.g)) <= tol &&
           std::abs(p[2] - byteOf(c.b)) <= tol;
}

}  // namespace hv::test
