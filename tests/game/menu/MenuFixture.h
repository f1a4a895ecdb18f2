#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
#include "game/flow/StartUp.h"
#include "platform/ads/AdService.h"
#include "support/GameFixture.h"

namespace game::test {

/// The game with its content, a recording audio device and a click sound on "ClicButton", so
/// tests can hear the menus click. Scenes are entered as the game enters them.
class MenuTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        audio = &hv::RecordingAudioDevice::install();
        // The shared click object, as an earlier scene would have left it; start-up keeps it.
        hv::GameObject* clic = hv::createObject("ClicButton");
        clic->addComponent<DontDestroy>();
        auto* sound = clic->addComponent<hv::AudioSource>();
        sound->playOnAwake = false;
        sound->setClip(hv::ClipSynth::click());
    }

    /// Loads `scene` now and runs the frames its Start calls need.
    void enter(const std::string& scene) {
        ASSERT_TRUE(engine().loadSceneNow(scene));
        h.step(2);
    }

    ads::AdService& ads() { return ads::service(); }

    /// Clicks of the shared click sound so far.
    int clicks() const {
        int n = 0;
        for (const auto& e : audio->events())
            if (e.kind == hv::RecordingAudioDevice::Kind::Play && e.object == "ClicButton") ++n;
        return n;
    }

    /// The active object `name`, failing the test when there is none.
    hv::GameObject* active(const std::string& name) {
        hv::GameObject* g = hv::GameObject::find(name);
        EXPECT_NE(g, nullptr) << name << " is not shown";
        return g;
    }
    bool shown(const std::string& name) { return hv::GameObject::find(name) != nullptr; }

    /// Clicks the button (or toggle) of the active object `name` as the pointer would: at the
    /// middle of its rect in this frame's layout, so a hidden or covered control does not take
    /// it. Then runs a frame for what the click set going.
    bool clickOn(const std::string& name) {
        hv::GameObject* g = active(name);
        if (!g) return false;
        auto* control = g->getComponent<hv::UiSelectable>();
        EXPECT_NE(control, nullptr) << name << " is not a control";
        if (!control) return false;
        hv::GuiSystem* gui = hv::GuiSystem::current();
        gui->layoutNow();
        const bool taken = gui->clickAt(control->screenRect().center());
        h.step(1);
        return taken;
    }
    /// Presses the back key for one frame and releases it.
    void backKey() {
        engine().input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = true;
        h.step(1);
        engine().input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = false;
        h.step(1);
    }

    hv::RecordingAudioDevice* audio = nullptr;
};

}  // namespace game::test
