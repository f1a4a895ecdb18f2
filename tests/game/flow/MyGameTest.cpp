/*
 * Drives the in-game loop component through whole frames and reads the outcome from Config, the
 * HUD, the audio system and the active scene. A test sets Config first, then calls buildWorld,
 * because the loop settles its opening step while the world is being built; after that, time
 * advances through h.step or h.runFor. RunState::setForTests puts the loop straight into a given
 * step, in several tests after 1.2 seconds, when the one-second opening delay has run out and can
 * no longer change it. Tests that build several worlds clear each one before the next.
 */
#include <gtest/gtest.h>

#include "content/ui/GuiControlBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/MissionControl.h"
#include "game/core/RunState.h"
#include "game/flow/MyGame.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/InputClavier.h"
#include "game/player/InputGyro.h"
#include "game/player/InputTactil.h"
#include "game/player/PlayerMove.h"
#include "game/ui/PauseGui.h"
#include "game/ui/Write.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

namespace game {
namespace {

/// The mission manager's click entry points, counted.
class CountingMissions : public hv::Component, public MissionControl {
public:
    // Running totals for the life of the object. The back-key test reads them before and after a
    // press and compares the difference, so one instance can serve several presses.
    int aborts = 0, winEnds = 0;
    void onClickLaunchMission() override {}
    void onClickAbortMission() override { ++aborts; }
    void onClickWinEndMission() override { ++winEnds; }
    void onClickRetryMission() override {}
    void onClickLostEndRetry() override {}
    void onClickLostEndAbort() override {}
    void onClickLoadingRefuelEnd() override {}
};

/// The world scene's parts that the game loop talks to, then the player's car with the loop.
class MyGameTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The marker gives tests something to find in the menu scene, so leaving the game is
        // checked by the new scene's content as well as by its name.
        engine().scenes().registerScene("Menu", [] { hv::createObject("MenuMarker"); });
    }

    // The order matters: the objects the loop talks to, such as the canvas it switches off on
    // creation, are made before the car. With introCam set there is also an IntroCam object,
    // without which the loop does not open with the intro. Each call replaces the pointers kept
    // below.
    void buildWorld(bool introCam = false) {
        hv::GameObject* cam = hv::createObject("Main Camera");
        cam->addComponent<CameraMove>();
        hud = cam->addComponent<Write>();
        if (introCam) hv::createObject("IntroCam");
        canvas = hv::createObject("Canvas");
        pause = hv::createObject("PauseBox")->addComponent<PauseGui>();
        missions = hv::createObject("Missions")->addComponent<CountingMissions>();
        hv::GameObject* click = hv::createObject("ClicButton");
        // Lets the sound source outlive the switch to the menu scene, so a test can still ask
        // afterwards whether the click is playing.
        hv::dontDestroyOnLoad(click);
        clickSound = click->addComponent<hv::AudioSource>();
        clickSound->playOnAwake = false;
        clickSound->setClip(std::make_shared<hv::AudioClip>("click", 1000, 1, 5000));
        content::buildGuiControl();
        // Holds back the awakening of the car's components until the scope closes at the end of
        // this function. They then start together on a complete car, so the loop has done its
        // opening work by the time buildWorld returns.
        hv::World::BuildScope scope(world());
        hv::GameObject* car = hv::createObject("Player");
        vehicle = car->addComponent<hv::VehicleController>();
        car->addComponent<GyroManage>();
        car->addComponent<PlayerMove>();
        car->addComponent<InputTactil>();
        car->addComponent<InputClavier>();
        car->addComponent<InputGyro>();
        loop = car->addComponent<MyGame>();
    }

    // One frame with the key down and one with it up. The second frame releases the key, so that a
    // following call counts as a new press and not as a held key.
    void pressBack() {
        key(hv::Key::Escape, true);
        h.step();
        key(hv::Key::Escape, false);
        h.step();
    }
    void key(hv::Key k, bool down) { hv::input().raw().keys[static_cast<size_t>(k)] = down; }
    // Searches the world's own object list, in which an inactive object is still present. False
    // therefore means either that the controls are switched off or that there are none.
    bool controlsShown() {
        for (const auto& o : world().objects())
            if (o->name == "AllControls" && !o->isDestroyed()) return o->activeSelf();
        return false;
    }
    // Skips destroyed objects, which can still be in the list, and gives null when no live object
    // has the name.
    hv::GameObject* object(const char* name) {
        for (const auto& o : world().objects())
            if (o->name == name && !o->isDestroyed()) return o.get();
        return nullptr;
    }

    // Borrowed pointers into the world built last. They are valid after buildWorld and must not be
    // used once that world has been cleared.
    Write* hud = nullptr;
    hv::GameObject* canvas = nullptr;
    PauseGui* pause = nullptr;
    CountingMissions* missions = nullptr;
    hv::AudioSource* clickSound = nullptr;
    hv::VehicleController* vehicle = nullptr;
    MyGame* loop = nullptr;
};

// The values set before buildWorld are the opposite of what is expected, so the checks show that
// the loop resets them itself. No frame is run: all of this happens on creation.
TEST_F(MyGameTest, CreationSetsTheOpeningState) {
    Config::winNbStar = 3;
    Config::PauseBecauseInterstitial = true;
    Config::showIntro = false;
    hv::audioSystem().setPaused(true);
    buildWorld();
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_EQ(Config::winNbStar, 0);
    EXPECT_FALSE(Config::PauseBecauseInterstitial);
    EXPECT_TRUE(Config::comeFromOpengl);
    EXPECT_FALSE(hv::audioSystem().paused());
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(MyGameTest, MutedGameKeepsTheAudioPaused) {
    Config::muteAll = true;
    hv::audioSystem().setPaused(true);
    buildWorld();
    EXPECT_TRUE(hv::audioSystem().paused());
}

// The showIntro flag is used up on the first build even if there is no IntroCam to show. The third
// world has the camera but finds the flag already cleared, so it opens with the normal step.
TEST_F(MyGameTest, IntroOnlyOncePerProcessAndOnlyWithIntroCam) {
    Config::showIntro = true;
    buildWorld(false);
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_FALSE(Config::showIntro);
    world().clear();

    Config::showIntro = true;
    buildWorld(true);
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    EXPECT_FALSE(Config::showIntro);
    world().clear();

    buildWorld(true);  // a second visit of the world
    EXPECT_EQ(Config::Step, Config::stepRotation);
}

TEST_F(MyGameTest, ControlsAppearAfterOneScaledSecondInStepFive) {
    buildWorld();
    h.step();
    EXPECT_FALSE(controlsShown());
    EXPECT_FALSE(Config::showGUI);
    // One frame plus 0.9 seconds stays just short of the one-second delay; the further 0.2 seconds
    // below carries it past.
    h.runFor(0.9f);
    EXPECT_FALSE(controlsShown());
    EXPECT_EQ(Config::Step, Config::stepRotation);
    h.runFor(0.2f);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::LastStep, Config::stepInGameButNotReady);
    // Once per scene: driving later is not undone.
    RunState::setForTests(Step::InGame);
    h.runFor(2);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

// The throttle and centre pads show in each mode tried, while the mode picks the right-hand
// widget: 1 gives RightPad, 2 gives SteerPad, and 0 or an unknown value such as 7 gives neither.
TEST_F(MyGameTest, SteeringWidgetVisibilityFollowsPadMode) {
    engine().screen().touchPlatform = true;  // the on-screen controls are a touch screen's
    struct Case {
        int mode;
        bool right, steer;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                         Case{7, false, false}}) {
        SCOPED_TRACE(c.mode);
        Config::PadMode = c.mode;
        buildWorld();
        h.runFor(1.2f);
        ASSERT_TRUE(controlsShown());
        EXPECT_EQ(object("RightPad")->activeSelf(), c.right);
        EXPECT_EQ(object("SteerPad")->activeSelf(), c.steer);
        EXPECT_TRUE(object("LeftPad")->activeSelf());
        EXPECT_TRUE(object("CenterPad")->activeSelf());
        world().clear();
    }
}

// Three seconds of intro would be enough to end the delay if it were counting. It starts when the
// intro ends: about 0.8 seconds later the controls are still hidden, and after 0.4 more they show.
TEST_F(MyGameTest, IntroHoldsTheDelayUntilTheBackKeyEndsIt) {
    Config::showIntro = true;
    buildWorld(true);
    h.runFor(3);
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    EXPECT_FALSE(controlsShown());
    // Raised by hand as a probe: seeing it lowered after the key press shows that ending the intro
    // also clears the HUD.
    hud->hasFailedExplication = true;
    pressBack();
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_FALSE(hud->hasFailedExplication);  // the HUD was cleared
    h.runFor(0.8f);
    EXPECT_FALSE(controlsShown());
    h.runFor(0.4f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_TRUE(controlsShown());
}

// The delay must neither run on nor start again during a pause. About 0.5 seconds pass before it
// and 0.3 after, which is still too short; another 0.4 makes 1.2 and ends the delay. Had it
// restarted on resuming, 0.7 seconds would not have been enough.
TEST_F(MyGameTest, PauseWithinTheFirstSecondFreezesTheDelay) {
    buildWorld();
    h.runFor(0.5f);
    pressBack();
    EXPECT_EQ(Config::Step, Config::stepPause);
    h.runFor(3);  // time scale 0
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(controlsShown());
    pressBack();  // resume: the step the pause interrupted
    EXPECT_EQ(Config::Step, Config::stepRotation);
    h.runFor(0.3f);
    EXPECT_EQ(Config::Step, Config::stepRotation);
    h.runFor(0.4f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(MyGameTest, DrivingBeforeTheDelayEndsIsSetBackToStepFive) {
    // Held from before the world exists, so the throttle is already down when the step allows
    // driving to begin.
    hv::input().holdAxis("Vertical", 1);
    buildWorld();
    RunState::setForTests(Step::InGameButNotReady);  // as the mission manager leaves it
    h.runFor(0.3f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    h.runFor(0.8f);
    // The delay set step 5 once more, and the held throttle starts driving again at once.
    EXPECT_TRUE(controlsShown());
    h.step();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    hv::input().resetAxes();
}

// Running past the opening delay first keeps it from changing the step in the middle of a case.
// Pausing has to remember the interrupted step in LastStep, because the second press returns to
// exactly that one.
TEST_F(MyGameTest, BackKeyActsByStep) {
    buildWorld();
    h.runFor(1.2f);
    struct Case {
        int step;
        const char* expect;
    };
    const Case cases[] = {
        {Config::stepInGame, "pause"},         {Config::stepRotation, "pause"},
        {Config::stepSlowMotion, "pause"},     {Config::stepInGameButNotReady, "pause"},
        {Config::stepLoadingMission, "abort"}, {Config::stepWinMission, "win end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        RunState::setForTests(static_cast<Step>(c.step));
        // The counters carry over from case to case, so each case compares against its own
        // starting values. Both are checked, which also catches a press that calls the wrong entry
        // point.
        const int aborts = missions->aborts, winEnds = missions->winEnds;
        pressBack();
        if (std::string(c.expect) == "pause") {
            EXPECT_EQ(Config::Step, Config::stepPause);
            EXPECT_EQ(Config::LastStep, c.step);
            pressBack();  // step 3: closes the menu again
            EXPECT_EQ(Config::Step, c.step);
        } else {
            EXPECT_EQ(missions->aborts - aborts, std::string(c.expect) == "abort" ? 1 : 0);
            EXPECT_EQ(missions->winEnds - winEnds, std::string(c.expect) == "win end" ? 1 : 0);
            EXPECT_EQ(Config::Step, c.step);
        }
        EXPECT_EQ(hv::activeSceneName(), "");
    }
}

// Leaving replaces the scene, so each step needs a freshly built world.
TEST_F(MyGameTest, BackKeyLeavesForTheMenuAfterTheClickInStepsTwoSixAndTen) {
    for (int step : {Config::stepFin, Config::stepFinFailed, Config::stepRefuel}) {
        SCOPED_TRACE(step);
        buildWorld();
        h.runFor(1.2f);
        RunState::setForTests(static_cast<Step>(step));
        // Silenced first, so that a playing source afterwards can only come from this key press.
        clickSound->stop();
        pressBack();
        EXPECT_EQ(hv::activeSceneName(), "Menu");
        EXPECT_NE(object("MenuMarker"), nullptr);
        EXPECT_TRUE(clickSound->isPlaying());
        world().clear();
        engine().scenes().setActive("");
    }
}

// The interstitial flag excuses a single pause. The first one leaves the step alone and clears the
// flag, so the second, otherwise identical one opens the pause menu.
TEST_F(MyGameTest, ApplicationPauseOpensThePauseMenuUnlessAnInterstitialCausedIt) {
    buildWorld();
    h.runFor(1.2f);
    RunState::setForTests(Step::InGame);
    Config::PauseBecauseInterstitial = true;
    engine().applicationPause(true);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(Config::PauseBecauseInterstitial);
    engine().applicationPause(false);

    engine().applicationPause(true);
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(hv::audioSystem().paused());
    EXPECT_FALSE(Config::PauseBecauseInterstitial);
}

// Pausing the application must not act like the back key here, which would close the open menu.
// The audio is switched on by hand before each of the two events to show that both silence it
// again.
TEST_F(MyGameTest, OsPauseDuringThePauseMenuKeepsAudioSilentWithoutToggling) {
    buildWorld();
    h.runFor(1.2f);
    pressBack();
    ASSERT_EQ(Config::Step, Config::stepPause);
    hv::audioSystem().setPaused(false);  // as if something let it play
    engine().applicationPause(true);
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(hv::audioSystem().paused());
    hv::audioSystem().setPaused(false);
    engine().applicationPause(false);  // back from the system: still silent
    EXPECT_TRUE(hv::audioSystem().paused());
    EXPECT_EQ(Config::Step, Config::stepPause);
}

// Both inputs are given at once with different strengths, so the motor value tells which one was
// used: 0.6 comes from the held axis, and more than 0.8 from the finger near the top of the pad.
TEST_F(MyGameTest, KeyboardDrivesOnDesktopAndTouchOnATouchPlatform) {
    struct Case {
        bool touch;
    };
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        engine().screen().touchPlatform = touch;
        Config::PadMode = 1;
        buildWorld();
        h.runFor(1.2f);
        RunState::setForTests(Step::InGame);
        hv::input().holdAxis("Vertical", 0.6f);
        // A finger on the throttle pad's upper part.
        hv::GameObject* pad = object("LeftPad");
        const hv::Rect r = pad->getComponent<hv::GuiTexture>()->pixelInset;
        hv::input().raw().fingers = {{0, {r.x + r.width / 2, r.y + r.height * 0.95f}, false}};
        h.step();
        h.step();
        if (touch)
            EXPECT_GT(vehicle->motorInput, 0.8f);
        else
            EXPECT_NEAR(vehicle->motorInput, 0.6f, 1e-5f);
        // Finger and axis are let go, and a frame is run without them, before the world is
        // cleared, so the next platform starts with nothing held.
        hv::input().raw().fingers.clear();
        hv::input().resetAxes();
        h.step();
        world().clear();
    }
}

}  // namespace
}  // namespace game
