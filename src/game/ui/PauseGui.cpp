/*
 * Runs the pause dialog: one request method flips between play and pause according to the current
 * step, and the buttons act on top of it. Opening refreshes the dialog from the stored settings
 * before it is shown; the resume and retry buttons go back through the same request, so play is
 * restored in one place. Choices of control scheme and quality go to Config, to the running game
 * and to the preferences at once. Partners are looked up by object name and may be absent, so
 * their uses are guarded.
 */
#include "game/ui/PauseGui.h"

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiSlider.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/PanelKit.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/ui/GameAudio.h"
#include "game/ui/KeyHints.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/Write.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

using panel::setActive;
using panel::setText;

void setSprite(const hv::Ref<hv::UiImage>& img, const hv::TextureRef& sprite) {
    if (hv::UiImage* i = img.get()) i->texture = sprite;
}

}  // namespace

void PauseGui::awake() {
    findPartners();
}

// Looks up just the references that are still empty, so it can be called repeatedly, and it is: at
// creation, on each pause request and before a partner is used by a button.
void PauseGui::findPartners() {
    if (!allControl) allControl = hv::GameObject::find("AllControls");
    if (!myWrite)
        if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
            myWrite = cam->getComponent<Write>();
    if (!myGui) myGui = PartnerRef<ControlPads>::find("GuiControl");
    if (!myQuality) myQuality = PartnerRef<QualityControl>::find("Fps");
    if (!myMissions) myMissions = PartnerRef<MissionControl>::find("Missions");
    if (!steerPad_) steerPad_ = hv::GameObject::find("SteerPad");
    if (!rightPad_) rightPad_ = hv::GameObject::find("RightPad");
}

void PauseGui::askForPause() {
    // Partners created after the dialog are picked up at the first request.
    findPartners();
    // The current step alone decides what the request means. The two end-of-mission steps silence
    // the audio but open no dialog, the loading, win and refuel steps ignore the request, and any
    // step not listed counts as play and is paused.
    switch (Config::Step) {
        case Config::stepFin:
        case Config::stepFinFailed:
            setGameAudioPaused(true);
            return;
        case Config::stepLoadingMission:
        case Config::stepWinMission:
        case Config::stepRefuel:
            return;
        case Config::stepPause:
            setActive(allControl.get(), true);
            Config::showGUI = true;
            // Undoes the pause branch below piece by piece: controls, GUI flag, time scale, audio,
            // step, written text and dialog. Anything added to one branch needs its counterpart
            // here, or it stays stuck after resuming.
            hv::Time::setTimeScale(1);
            resumeGameAudioUnlessMuted();
            RunState::resume();
            if (Write* w = myWrite.get()) w->clearPause();
            if (ManageDialog* d = gameObject().getComponentInParent<ManageDialog>())
                d->showPause(false);
            return;
        default:
            RunState::toPause();
            setActive(allControl.get(), false);
            Config::showGUI = false;
            if (Write* w = myWrite.get()) w->ecrirePause();
            hv::Time::setTimeScale(0);
            setGameAudioPaused(true);
            // Filled in before the dialog is shown, so it opens with the current scheme, quality
            // and button label.
            setUpDialog();
            if (ManageDialog* d = gameObject().getComponentInParent<ManageDialog>())
                d->showPause(true);
            return;
    }
}

void PauseGui::setUpDialog() {
    // The scheme choice and the key hints exclude each other: touch shows the first, a desktop the
    // second. The hint text is built again at each opening, so it follows the bindings of that
    // moment.
    const bool touch = hv::Screen::state().touchPlatform;
    setActive(controlChoice.get(), touch);
    if (hv::UiText* hints = keyHints.get()) {
        hints->gameObject().setActive(!touch);
        hints->text = KeyHints::describe(hv::input().bindings());
    }
    // Goes through the button handlers to refresh pictures, text and pads together, which also
    // writes the unchanged scheme back to the preferences. A mode outside 0 to 2 leaves everything
    // as it was.
    switch (Config::PadMode) {
        case 0:
            onClick_ControlGyro();
            break;
        case 1:
            onClick_ControlButton();
            break;
        case 2:
            onClick_ControlWheel();
            break;
        default:
            break;
    }
    hv::UiSlider* slider = sliderQuality.get();
    switch (Config::Quality) {
        case -1:
            // Set without notifying, because the slider's change event is bound to
            // onClick_Quality, which would apply and save the quality again just for opening the
            // dialog.
            if (slider) slider->setValueWithoutNotify(0);
            setText(textQuality, "质量：低");
            break;
        case 0:
            if (slider) slider->setValueWithoutNotify(0.5f);
            setText(textQuality, "质量：中");
            break;
        case 1:
            if (slider) slider->setValueWithoutNotify(1);
            setText(textQuality, "质量：高");
            break;
        default:
            break;
    }
    setText(textRespawn, RunState::inMission() ? "退出任务" : "重试");
}

// Single place where a scheme takes effect. Each picture gets its "1" sprite when its mode is
// chosen and its "2" sprite otherwise. Mode 0 leaves both on-screen pads hidden, mode 1 shows the
// right pad and mode 2 the steering pad.
void PauseGui::selectControl(int padMode) {
    setSprite(imgCtrlGyro, padMode == 0 ? ctrlGyro1 : ctrlGyro2);
    setSprite(imgCtrlButton, padMode == 1 ? ctrlButton1 : ctrlButton2);
    setSprite(imgCtrlWheel, padMode == 2 ? ctrlWheel1 : ctrlWheel2);
    setText(textControl, padMode == 0   ? "控制：陀螺仪"
                         : padMode == 1 ? "控制：按钮"
                                        : "控制：方向盘");
    Config::PadMode = padMode;
    ControlPads* pads = myGui.get();
    // On a desktop the keyboard and pad drive: the on-screen pads stay hidden whatever the
    // stored scheme.
    const bool touch = pads ? pads->touchControls() : hv::Screen::state().touchPlatform;
    // The control layout's own pad objects are preferred; those found by name serve when there is
    // no layout.
    setActive(pads ? pads->steerPadObject() : steerPad_.get(), touch && padMode == 2);
    setActive(pads ? pads->rightPadObject() : rightPad_.get(), touch && padMode == 1);
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::pad, Config::PadMode);
    prefs.save();
}

void PauseGui::onClick_ControlGyro() {
    selectControl(0);
}

void PauseGui::onClick_ControlButton() {
    selectControl(1);
}

void PauseGui::onClick_ControlWheel() {
    selectControl(2);
}

void PauseGui::onClick_Quality() {
    hv::UiSlider* slider = sliderQuality.get();
    float v = slider ? slider->value() : 0.f;
    const char* label;
    float level;
    // Splits the slider into thirds: 0.2 gives quality -1 and level 0, 0.5 gives 0 and 0.5, 0.9
    // gives 1 and 1. The two limits themselves fall in the middle band. A missing slider reads as
    // 0, hence low. The handle is not snapped here; the next opening places it at 0, 0.5 or 1.
    if (v < 0.33333334f) {
        Config::Quality = -1;
        label = "质量：低";
        level = 0;
    } else if (v > 0.6666667f) {
        Config::Quality = 1;
        label = "质量：高";
        level = 1;
    } else {
        Config::Quality = 0;
        label = "质量：中";
        level = 0.5f;
    }
    findPartners();
    if (QualityControl* q = myQuality.get()) q->SetQuality(level);
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::quality, Config::Quality);
    prefs.save();
    setText(textQuality, label);
}

void PauseGui::onClick_Resume() {
    askForPause();
}

void PauseGui::onClick_Retry() {
    // Resumes first, so the abort runs with time moving and the game back in the step it was
    // paused in.
    askForPause();
    findPartners();
    if (MissionControl* m = myMissions.get()) m->onClickAbortMission();
}

void PauseGui::onClick_Garage() {
    // Pausing set the time scale to 0, and leaving this way skips the resume branch, so it is put
    // back before the scene changes.
    hv::Time::setTimeScale(1);
    hv::loadScene("Garage");
}

void PauseGui::onClick_Home() {
    hv::Time::setTimeScale(1);
    hv::loadScene("Menu");
    ads::service().showInterstitial(kHomePlacement, ManageDialog::kInterstitialDelay);
}

}  // namespace game
