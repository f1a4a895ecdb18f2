#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Api.h"
#include "engine/gui/GuiAll.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// A component whose onGUI runs a test's lambda.
class OnGui : public Component {
public:
    std::function<void()> fn;
    void onGUI() override {
        if (fn) fn();
    }
};

/// A small texture: the GUI only passes handles along, so any pixels do.
inline TextureRef makeTexture(int width = 4, int height = 2) {
    return std::make_shared<Texture>(width, height);
}

/// An engine with a GuiSystem, and pointer input in GUI coordinates (top-left origin).
class GuiTest : public EngineTest {
protected:
    GuiSystem* gui = nullptr;

    void SetUp() override { gui = &GuiSystem::install(engine(), installedFonts()); }

    OnGui* drawEachFrame(std::function<void()> fn) {
        auto* c = createObject("gui")->addComponent<OnGui>();
        c->fn = std::move(fn);
        return c;
    }
    float screenHeight() { return static_cast<float>(engine().screen().height); }
    Vector2 toInput(Vector2 guiPoint) { return {guiPoint.x, screenHeight() - guiPoint.y}; }

    /// Mouse button 0 down (or up) at `p` for the next frame; then runs it.
    void mouse(Vector2 p, bool down) {
        engine().input().raw().mousePosition = toInput(p);
        engine().input().raw().mouseButtons[0] = down;
        h.step();
    }
    /// Finger 1 down at `p` (or lifted) for the next frame; then runs it.
    void finger(Vector2 p, bool down) {
        auto& fingers = engine().input().raw().fingers;
        fingers.clear();
        if (down) fingers.push_back({1, toInput(p)});
        h.step();
    }
    /// A full click (press frame, release frame) with the mouse or a finger.
    void click(Vector2 p, bool touch = false) {
        press(p, touch);
        release(p, touch);
    }
    void press(Vector2 p, bool touch = false) { touch ? finger(p, true) : mouse(p, true); }
    void release(Vector2 p, bool touch = false) { touch ? finger(p, false) : mouse(p, false); }
    /// Moves a held pointer.
    void drag(Vector2 p, bool touch = false) { press(p, touch); }
};

}  // namespace hv::test
