/*
 * Drives the world scene from opening to exit, with the current step kept in Config and changed
 * through RunState. On waking it chooses the opening step and hides the canvas; on start it
 * gathers the input component, the car and the controls, and hides the controls. Each frame then
 * advances the opening delay, hands the car to the one input component in use, and last looks at
 * the back key, whose meaning depends on the step. Objects are looked up before they are hidden,
 * because a hidden object may no longer be found by name.
 */
#include "game/flow/MyGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/MissionControl.h"
#include "game/core/RunState.h"
#include "game/player/InputClavier.h"
#include "game/player/InputTactil.h"
#include "game/player/PlayerMove.h"
#include "game/ui/GameAudio.h"
#include "game/ui/PauseGui.h"
#include "game/ui/Write.h"

namespace game {

namespace {
void deactivate(const char* name) {
    if (hv::GameObject* obj = hv::GameObject::find(name)) obj->setActive(false);
}
}  // namespace

void MyGame::awake() {
    // The intro is offered once per process.
    RunState::enterScene(Config::showIntro && hv::GameObject::find("IntroCam"));
    // Cleared only after the line above has used it, so later entries to the scene skip the intro.
    Config::showIntro = false;
    Config::winNbStar = 0;
    Config::PauseBecauseInterstitial = false;
    Config::comeFromOpengl = true;
    // Lifts a pause left on the audio, but not when the player has muted everything.
    if (!Config::muteAll) setGameAudioPaused(false);
    // The pause dialog may live under "Canvas": take it while it can still be found.
    findPauseMenu();
    deactivate("Canvas");
}

void MyGame::findPauseMenu() {
    // Keeps the reference taken while waking; the second call, from start, searches again only if
    // the first found nothing.
    if (pauseMenu) return;
    hv::GameObject* box = hv::GameObject::find("PauseBox");
    pauseMenu = box ? box->getComponent<PauseGui>() : nullptr;
}

void MyGame::start() {
    // Remembered so that every later frame uses the same kind of input that was started here.
    touchInput_ = hv::Screen::state().touchPlatform;
    if (touchInput_) {
        inTactil = gameObject().getComponent<InputTactil>();
        if (InputTactil* t = inTactil.get()) t->StartMe();
    } else {
        inClavier = gameObject().getComponent<InputClavier>();
        if (InputClavier* k = inClavier.get()) k->StartMe();
    }
    playerMove = gameObject().getComponent<PlayerMove>();
    if (PlayerMove* p = playerMove.get()) p->StartMe();
    findPauseMenu();

    // Only the steering widget of the chosen mode stays; tilt needs neither.
    if (Config::PadMode == 1) {
        deactivate("SteerPad");
    } else if (Config::PadMode == 2) {
        deactivate("RightPad");
    } else {
        deactivate("RightPad");
        deactivate("SteerPad");
    }

    hv::GameObject* controls = hv::GameObject::find("AllControls");
    // The reference is what lets update show the controls again after they are hidden.
    allControl = controls;
    if (controls) controls->setActive(false);
    Config::showGUI = false;
    wait2sec = 0;
    mustWait = true;
}

void MyGame::update() {
    // Scaled time: the delay stands still while the game is paused, and waits for the intro.
    if (mustWait && !RunState::is(Step::IntroCam)) {
        wait2sec += hv::Time::deltaTime();
        // The comparison is strict: with frames of 0.25 the sum reaches 1 on the fourth, and the
        // controls appear on the fifth.
        if (wait2sec > kOpeningDelay) {
            if (hv::GameObject* controls = allControl.get()) controls->setActive(true);
            Config::showGUI = true;
            RunState::openingDelayDone();
            mustWait = false;
        }
    }

    if (touchInput_) {
        if (InputTactil* t = inTactil.get()) t->UpdateMe(playerMove.get());
    } else if (InputClavier* k = inClavier.get()) {
        // Input is passed on during the opening delay too; this class does not hold it back.
        k->UpdateMe(playerMove.get());
    }

    if (hv::input().getKeyDown(hv::Key::Escape)) backKey();
}

void MyGame::backKey() {
    switch (Config::Step) {
        case Config::stepIntroCam:
            RunState::endIntro();
            // Leaving the intro early also clears the text that the camera's Write component
            // shows.
            if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
                if (Write* hud = cam->getComponent<Write>()) hud->Clear();
            break;
        case Config::stepFin:
        case Config::stepFinFailed:
        case Config::stepRefuel:
            backToMenu();
            break;
        case Config::stepLoadingMission:
            if (MissionControl* missions = MissionControl::find()) missions->onClickAbortMission();
            break;
        case Config::stepWinMission:
            if (MissionControl* missions = MissionControl::find()) missions->onClickWinEndMission();
            break;
        case Config::stepRotation:
        case Config::stepInGame:
        case Config::stepPause:
        case Config::stepSlowMotion:
        case Config::stepInGameButNotReady:
            // Opens the pause menu, or closes it in step 3.
            if (PauseGui* pause = pauseMenu.get()) pause->askForPause();
            break;
        default:
            // Steps without a case ignore the key.
            break;
    }
}

void MyGame::backToMenu() {
    if (hv::GameObject* click = hv::GameObject::find("ClicButton"))
        if (hv::AudioSource* sound = click->getComponent<hv::AudioSource>()) sound->play();
    hv::loadScene("menu");
}

void MyGame::onApplicationPause(bool isPause) {
    // askForPause also closes an open menu, so it is called only when the game is not yet paused.
    // A pause caused by an interstitial opens no menu.
    if (isPause && !RunState::isPaused() && pauseMenu && !Config::PauseBecauseInterstitial) {
        pauseMenu->askForPause();
    } else if (RunState::isPaused()) {
        // Audio stays silent while the pause menu is up, also after the application returns.
        setGameAudioPaused(true);
    }
    // Cleared on every notification, whether leaving or returning, so the flag excuses just one of
    // them.
    Config::PauseBecauseInterstitial = false;
}

}  // namespace game
