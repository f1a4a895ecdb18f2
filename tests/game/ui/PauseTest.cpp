/*
 * Toggles the pause dialog from chosen run steps and checks what the toggle and the dialog's
 * widgets change: step, time scale, audio, open panel and stored preferences. A test sets the run
 * state first, because askForPause looks at Config::Step to decide whether it pauses, resumes or
 * ignores the call. Widgets are then reached by path under "PauseBox", which must be open before
 * its buttons are pressed. Config and the time scale are global, so loops over several cases close
 * the dialog or reset the values between rounds.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiSlider.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/ui/PauseGui.h"

namespace game::test {
namespace {

using ads::RequestKind;

// The pause dialog of a touch screen, where the control scheme is chosen.
class PauseTest : public DialogTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that what is built there already finds a touch platform.
        engine().screen().touchPlatform = true;
        DialogTest::SetUp();
    }
    hv::AudioSystem& audio() { return *hv::AudioSystem::find(); }
    // The path is relative to "PauseBox" and must exist: no step of the chain is checked for null.
    std::string label(const char* path) const {
        return obj("PauseBox")
            ->transform()
            .find(path)
            ->gameObject()
            .getComponent<hv::UiText>()
            ->text;
    }
    hv::TextureRef sprite(const char* name) const {
        return obj("PauseBox")
            ->transform()
            .find(std::string("Body/ControlChoice/") + name)
            ->gameObject()
            .getComponent<hv::UiImage>()
            ->texture;
    }
    hv::UiSlider& slider() const {
        return *obj("PauseBox")
                    ->transform()
                    .find("Body/sliderQuality")
                    ->gameObject()
                    .getComponent<hv::UiSlider>();
    }
};

// The first call keeps the current step in LastStep and the second one restores it: from 4 the
// step goes to stepPause and back to 4. Step 7 is the exception and comes back as 0.
TEST_F(PauseTest, PausesFromThePlayingSteps) {
    for (int step : {0, 1, 4, 5, 7}) {
        RunState::setForTests(static_cast<Step>(step));
        // Set to true so that the later EXPECT_FALSE can only hold if the pause itself cleared it.
        Config::showGUI = true;
        pause().askForPause();
        SCOPED_TRACE(step);
        EXPECT_EQ(Config::Step, Config::stepPause);
        EXPECT_EQ(Config::LastStep, step);
        EXPECT_EQ(hv::Time::timeScale(), 0);
        EXPECT_TRUE(audio().paused());
        EXPECT_FALSE(Config::showGUI);
        EXPECT_FALSE(allControls->activeSelf());
        EXPECT_EQ(openPanels(), std::vector<std::string>{"PauseBox"});
        // Texts are those of the last frame, so a frame has to run before the title can be found
        // or found missing.
        h.step();
        EXPECT_TRUE(shows("暂停"));

        pause().askForPause();
        EXPECT_EQ(Config::Step, step == 7 ? 0 : step) << "the intro camera resumes into step 0";
        EXPECT_EQ(hv::Time::timeScale(), 1);
        EXPECT_FALSE(audio().paused());
        EXPECT_TRUE(Config::showGUI);
        EXPECT_TRUE(allControls->activeSelf());
        EXPECT_TRUE(openPanels().empty());
        h.step();
        EXPECT_FALSE(shows("暂停"));
    }
    // Five rounds with two calls each give 5 requests, not 10: pausing asks for placement 121 and
    // resuming does not.
    EXPECT_EQ(ads().count(RequestKind::Interstitial, 121), 5);
}

// These steps never open the dialog or stop the time. Steps 2 and 6 still pause the audio, while
// 8, 9 and 10 leave everything as it was.
TEST_F(PauseTest, MissionEndsOnlyPauseTheAudioAndLoadingIgnoresIt) {
    for (int step : {2, 6, 8, 9, 10}) {
        RunState::setForTests(static_cast<Step>(step));
        // Steps 2 and 6 leave the audio paused; without this reset the flag from step 6 would
        // still be set when step 8 is checked.
        audio().setPaused(false);
        pause().askForPause();
        SCOPED_TRACE(step);
        EXPECT_EQ(Config::Step, step);
        EXPECT_EQ(audio().paused(), step == 2 || step == 6);
        EXPECT_EQ(hv::Time::timeScale(), 1);
        EXPECT_TRUE(openPanels().empty());
    }
    EXPECT_EQ(ads().count(RequestKind::Interstitial), 0);
}

// The second call resumes, but muteAll keeps the audio paused, so paused() does not by itself mean
// that the dialog is open.
TEST_F(PauseTest, ResumingKeepsTheAudioOffWhenMuted) {
    Config::muteAll = true;
    RunState::setForTests(Step::InGame);
    pause().askForPause();
    pause().askForPause();
    EXPECT_TRUE(audio().paused());
}

TEST_F(PauseTest, DialogShowsTheCurrentSettings) {
    struct Case {
        int padMode, quality, missionStep;
        const char* control;
        const char* qualityText;
        float slider;
        const char* retry;
    };
    // Quality runs from -1 to 1 and the slider from 0 to 1, so the slider shows (quality + 1) / 2:
    // 0 becomes 0.5. The Retry button reads "重试" at mission step 0 and "退出任务" at steps 1 and 2.
    const Case cases[] = {{0, -1, 0, "控制：陀螺仪", "质量：低", 0, "重试"},
                          {1, 0, 2, "控制：按钮", "质量：中", 0.5f, "退出任务"},
                          {2, 1, 1, "控制：方向盘", "质量：高", 1, "退出任务"}};
    for (const Case& c : cases) {
        Config::PadMode = c.padMode;
        Config::Quality = c.quality;
        RunState::setForTests(static_cast<MissionStep>(c.missionStep));
        RunState::setForTests(Step::InGame);
        pause().askForPause();
        SCOPED_TRACE(c.control);
        EXPECT_EQ(label("Body/ControlChoice/textControl"), c.control);
        EXPECT_EQ(label("Body/textQuality"), c.qualityText);
        EXPECT_EQ(slider().value(), c.slider);
        EXPECT_EQ(label("Body/Buttons/Retry/Text"), c.retry);
        EXPECT_TRUE(quality->levels.empty()) << "showing the setting applies nothing";
        // Closes the dialog again; otherwise the next round's call would resume instead of opening
        // it with the new settings.
        pause().askForPause();
    }
}

TEST_F(PauseTest, ControlSchemeButtonsStoreTheChoiceAndSwapThePads) {
    struct Case {
        const char* button;
        int padMode;
        bool wheel, rightPad;
    };
    // The order matters to the end of the test: the last row stores 1, the value expected after
    // the restart.
    const Case cases[] = {{"imgCtrlWheel", 2, true, false},
                          {"imgCtrlGyro", 0, false, false},
                          {"imgCtrlButton", 1, false, true}};
    RunState::setForTests(Step::InGame);
    pause().askForPause();
    for (const Case& c : cases) {
        ASSERT_TRUE(press(std::string("PauseBox/Body/ControlChoice/") + c.button)) << c.button;
        EXPECT_EQ(Config::PadMode, c.padMode);
        EXPECT_EQ(engine().prefs().getInt("pad", -1), c.padMode);
        EXPECT_EQ(steerPad->activeSelf(), c.wheel);
        EXPECT_EQ(rightPad->activeSelf(), c.rightPad);
        auto* p = &pause();
        // The selected scheme shows its first texture and the other two show their second, so each
        // press has to update all three images.
        EXPECT_EQ(sprite("imgCtrlGyro"), c.padMode == 0 ? p->ctrlGyro1 : p->ctrlGyro2);
        EXPECT_EQ(sprite("imgCtrlButton"), c.padMode == 1 ? p->ctrlButton1 : p->ctrlButton2);
        EXPECT_EQ(sprite("imgCtrlWheel"), c.padMode == 2 ? p->ctrlWheel1 : p->ctrlWheel2);
    }
    // Restarting and loading again reads the stored preferences, which proves that the choice did
    // not live in memory only.
    h.restart();
    ASSERT_TRUE(engine().prefs().load());
    EXPECT_EQ(engine().prefs().getInt("pad", -1), 1) << "saved at once";
}

TEST_F(PauseTest, OpeningStoresThePadModeAgain) {
    // The stored 9 differs from Config's 2, so reading 2 afterwards proves that opening wrote
    // Config's value over it.
    engine().prefs().setInt("pad", 9);
    Config::PadMode = 2;
    RunState::setForTests(Step::InGameButNotReady);
    pause().askForPause();
    EXPECT_EQ(engine().prefs().getInt("pad", -1), 2);
}

TEST_F(PauseTest, QualitySliderThirds) {
    struct Case {
        float value;
        int quality;
        float level;
        const char* text;
    };
    // Both ends of the middle third belong to it: 0.33 is low, 1/3 and 2/3 are medium, 0.67 is
    // high. The level passed on is again (quality + 1) / 2, so only 0, 0.5 or 1 reaches
    // SetQuality.
    const Case cases[] = {{0, -1, 0, "质量：低"},         {0.33f, -1, 0, "质量：低"},
                          {1.f / 3, 0, 0.5f, "质量：中"}, {0.5f, 0, 0.5f, "质量：中"},
                          {2.f / 3, 0, 0.5f, "质量：中"}, {0.67f, 1, 1, "质量：高"},
                          {1, 1, 1, "质量：高"}};
    RunState::setForTests(Step::InGame);
    pause().askForPause();
    for (const Case& c : cases) {
        // The start value has to differ from the target, since setting an equal value sends no
        // notification: 0.9 before the case 0, and 0 before the others.
        slider().setValueWithoutNotify(c.value == 0 ? 0.9f : 0);  // make setValue notify
        quality->levels.clear();
        slider().setValue(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Config::Quality, c.quality);
        EXPECT_EQ(quality->levels, std::vector<float>{c.level});
        // The default is 99 because -1 is a valid quality and could not be told from a missing
        // key.
        EXPECT_EQ(engine().prefs().getInt("quality", 99), c.quality);
        EXPECT_EQ(label("Body/textQuality"), c.text);
    }
}

TEST_F(PauseTest, DraggingTheSliderPicksAThird) {
    RunState::setForTests(Step::InGame);
    pause().askForPause();
    // The slider's rectangle is read right after opening, with no frame in between, so the layout
    // has to be brought up to date first.
    gui().layoutNow();
    hv::Rect r = slider().screenRect();
    // 0.9 and 0.1 of the width lie well inside the outer thirds, so the exact mapping from pointer
    // to value does not matter.
    ASSERT_TRUE(gui().clickAt({r.x + r.width * 0.9f, r.y + r.height / 2}));
    EXPECT_EQ(Config::Quality, 1);
    ASSERT_TRUE(gui().clickAt({r.x + r.width * 0.1f, r.y + r.height / 2}));
    EXPECT_EQ(Config::Quality, -1);
}

TEST_F(PauseTest, RetryResumesThenLeavesTheMission) {
    RunState::setForTests(Step::InGame);
    RunState::setForTests(MissionStep::InGame);
    pause().askForPause();
    ASSERT_TRUE(press("PauseBox/Body/Buttons/Retry"));
    // The recorder changes no state, so this 1 is the step that resuming restored before the
    // mission manager was called.
    EXPECT_EQ(Config::Step, 1);
    EXPECT_EQ(hv::Time::timeScale(), 1);
    EXPECT_EQ(missions->calls, std::vector<std::string>{"onClickAbortMission"});
}

TEST_F(PauseTest, ResumeButtonResumes) {
    RunState::setForTests(Step::InGameButNotReady);
    pause().askForPause();
    ASSERT_TRUE(press("PauseBox/Body/Buttons/Resume"));
    EXPECT_EQ(Config::Step, 5);
    EXPECT_TRUE(openPanels().empty());
}

class PauseLeaveTest : public PauseTest {
protected:
    /// Pauses, presses `button` and runs the frame that loads the scene; true when `scene`
    /// was built with the time running again.
    bool leaveBy(const char* button, const char* scene) {
        bool builtWithTime = false;
        // The builder runs during h.step() below and reads the time scale at that moment, so true
        // means the time was restored before the scene was built. It holds a reference to a local
        // and therefore has to run before leaveBy returns.
        engine().scenes().registerScene(
            scene, [&builtWithTime] { builtWithTime = hv::Time::timeScale() == 1; });
        RunState::setForTests(Step::InGame);
        pause().askForPause();
        EXPECT_EQ(hv::Time::timeScale(), 0);
        // Drops the request made by pausing, so that callers count only what the button asked for.
        ads().clearRequests();
        EXPECT_TRUE(press(std::string("PauseBox/Body/Buttons/") + button));
        EXPECT_EQ(hv::Time::timeScale(), 1);
        h.step();
        return builtWithTime;
    }
};

TEST_F(PauseLeaveTest, GarageRestoresTimeFirst) {
    EXPECT_TRUE(leaveBy("Garage", "Garage"));
    EXPECT_EQ(ads().count(RequestKind::Interstitial), 0);
}

TEST_F(PauseLeaveTest, HomeRestoresTimeThenAsksForItsInterstitial) {
    EXPECT_TRUE(leaveBy("Home", "Menu"));
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{161});
}

}  // namespace
}  // namespace game::test
