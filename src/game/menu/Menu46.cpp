/*
 * Runs the title scene as one set of screens of which SelectUi shows one at a time, hiding the
 * others first. Button handlers pass the privacy gate where one applies, click, and switch screen.
 * The world loads in the background: StepLoading goes from 0 to 1 when the load starts and to 2
 * when it is ready, update polls it, and the scene changes only once the player presses play.
 * Settings and the music position live in Config, and the settings also go to the preference
 * store, so both outlive this menu.
 */
#include "game/menu/Menu46.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/PanelKit.h"
#include "game/core/PrefKeys.h"
#include "game/core/Utils.h"
#include "game/menu/DisplaySettingsPanel.h"
#include "game/menu/Toast.h"
#include "game/ui/GameAudio.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

using panel::setActive;
using panel::setText;
using panel::shown;

}  // namespace

// The dots grow and shrink: steps 0 to 5 show 0, 1, 2, 3, 2 and 1 dots, and step 3 is the one that
// lands in the default case. advanceLoading wraps back to 0 after 5.
const char* Menu46::loadingLabel(int step) {
    switch (step) {
        case 0:
            return "加载中";
        case 1:
        case 5:
            return "加载中.";
        case 2:
        case 4:
            return "加载中..";
        default:
            return "加载中...";
    }
}

// Fills the statistics and toggles from Config and the store before any screen is chosen; start
// then picks the title screen.
void Menu46::awake() {
    ads::service().start();
    StepLoading = 0;

    const hv::PlayerPrefs& prefs = hv::prefs();
    setText(KMtext, "总行程: " + HudFormat::fixed(Config::DistanceKM, 1) + " 千米");
    setText(Speedtext, "最大速度: " + HudFormat::fixed(Config::MaxSpeed * Config::SpeedAdjust, 0) +
                           " 千米/时");
    setText(Startext,
            "获得星星: " + std::to_string(readPref(prefs, PrefKeys::findstars)) + " / 10");
    setText(StarNbLabel, ": " + std::to_string(Config::STARS));

    // The toggles take the settings silently: a handler run here would click and rewrite them.
    if (hv::UiToggle* t = optLefthand.get()) t->setIsOnWithoutNotify(Config::leftHand);
    if (hv::UiToggle* t = optSound.get()) t->setIsOnWithoutNotify(Config::muteAll);
    if (hv::UiToggle* t = optDriveMusic.get()) t->setIsOnWithoutNotify(Config::driveMusic);

    // Whether the quit dialog offers the rate button: the best ratings of the catalogue add up
    // to more than 6 and the player has not rated yet.
    int ratings = 0;
    for (const OneMission& m : Config::AllMissions)
        ratings += readMissionRating(prefs, m.Id);
    // Ratings of 3 and 3 add up to 6 and offer nothing; one more star makes 7 and does. The result
    // is fixed here for the life of this menu.
    offerRating = ratings > 6 && readPref(prefs, PrefKeys::alreadyRate) != 1;

    Config::StatOnce = true;
    ++Config::nbMissionMenu;
}

// Called from start rather than awake because Toast puts itself into Config::myToast in its own
// awake. Without a toast it returns before any notice is taken, so the notice is not used up
// unseen.
void Menu46::tellStoreProblems() {
    Toast* toast = Config::myToast.get();
    if (!toast) return;
    hv::PlayerPrefs& prefs = hv::prefs();
    // Once per kind and run, without stopping play.
    std::string text;
    if (prefs.takeNotice(hv::StoreProblem::Reset)) text = "存档已损坏，已恢复默认";
    // Both problems share one text, joined by the separator, since a second showToast would
    // replace the first message.
    if (prefs.takeNotice(hv::StoreProblem::NotSaved))
        text += std::string(text.empty() ? "" : "；") + "进度无法保存";
    if (!text.empty()) toast->showToast(text);
}

// Picks the menu music up where stopMusicKeepingTime left it, so a trip to the garage does not
// restart the tune.
void Menu46::onEnable() {
    hv::AudioSource* music = gameObject().getComponent<hv::AudioSource>();
    if (!music) return;
    music->setTime(Config::AudioTime);
    if (!music->isPlaying() && !Config::muteMusic) music->play();
}

void Menu46::start() {
    tellStoreProblems();
    // The car has to be found before SelectUi("Menu") below, which is what hides or shows it.
    if (hv::GameObject* car = hv::GameObject::find("Player")) myCar = car;
    if (hv::GameObject* g = hv::GameObject::find("ClicButton"))
        audioClic = g->getComponent<hv::AudioSource>();

    // The promotion image scales with the screen and keeps its 1.6 proportion: a WidthRatio of 2
    // gives 350 by 560.
    AdSizeI6 = 175 * Config::WidthRatio;
    if (hv::GuiTexture* promo = IASi6.get()) promo->pixelInset = {0, 0, AdSizeI6, 1.6f * AdSizeI6};

    resumeGameAudioUnlessMuted();
    SelectUi("Menu");

    ads::AdService& ads = ads::service();
    ads.sendCommand("904");
    setActive(more, ads.adStateOn("902"));
    // The box is shown only where the publisher asks for it, and always starts ticked, so
    // without it the gate always passes.
    if (hv::UiToggle* box = tg.get()) {
        box->gameObject().setActive(ads.adStateOn("400"));
        box->setIsOnWithoutNotify(true);
    }
    if (hv::UiText* t = tip.get()) t->text += "\n" + ads.noticeText();
}

void Menu46::click() {
    if (hv::AudioSource* a = audioClic.get()) a->play();
}

void Menu46::stopMusicKeepingTime() {
    hv::AudioSource* music = gameObject().getComponent<hv::AudioSource>();
    if (!music) return;
    // The position is read before the stop and only while playing, so a second call on stopped
    // music keeps the position already saved.
    if (music->isPlaying()) Config::AudioTime = music->time();
    music->stop();
}

// Hides every screen, the car and the promotion image, then turns on what `name` needs. Since
// uiPub is among the hidden objects, any screen change also closes the quit dialog. "None" leaves
// them all hidden over the title background.
void Menu46::SelectUi(const std::string& name) {
    for (const auto* panel : {&uiMenu, &uiOption, &uiAbout, &uiPub, &uiLoading, &uiAds, &myCar})
        setActive(*panel, false);
    if (hv::GuiTexture* promo = IASi6.get()) promo->gameObject().setActive(false);

    hv::UiImage* bg = background.get();
    if (name == "Menu") {
        setActive(uiMenu, true);
        if (hv::GuiTexture* promo = IASi6.get()) promo->gameObject().setActive(true);
        setActive(myCar, true);
        if (bg) bg->texture = background1;
    } else if (name == "About" || name == "Option" || name == "Loading") {
        setActive(name == "About" ? uiAbout : name == "Option" ? uiOption : uiLoading, true);
        if (bg) bg->texture = background2;
    } else if (name == "None") {
        if (bg) bg->texture = background1;
    }
    StepDraw = name;
}

// Callers must return at once on false, before they click, stop the music or change screen; the
// message has then been shown already. A missing box counts as accepted.
bool Menu46::privacyGate() {
    ads::AdService& ads = ads::service();
    if (hv::UiToggle* box = tg.get(); box && !box->isOn()) {
        ads.showMessage(kPrivacyMessage);
        return false;
    }
    ads.sendCommand("905");
    return true;
}

void Menu46::onClickLoading() {
    if (!privacyGate()) return;
    ads::service().showInterstitial(160, 2.0f);
    click();
    SelectUi("Loading");
    // Step 1 is what makes update call advanceLoading from the next check on.
    StepLoading = 1;
    StepLoadingLabel = 0;
    countLoadingLabel = 0;
    stopMusicKeepingTime();
    setActive(BtGo, false);
    setActive(BtLoading, true);
    loadingLevel = hv::loadSceneAsync(kWorldScene);
    // Holds the finished world back until onClickPlay releases it; otherwise it would replace the
    // menu as soon as it had loaded.
    if (loadingLevel) loadingLevel->allowSceneActivation = false;
    if (Config::DEBUG) Utils::Log(std::string("loading ") + kWorldScene);
}

void Menu46::onClickPlay() {
    if (loadingLevel) loadingLevel->allowSceneActivation = true;
}

void Menu46::onClickPlayAbort() {
    // The held load is dropped without letting it activate: activated, it would replace the
    // fresh menu with the world as soon as it finished.
    loadingLevel.reset();
    StepLoading = 0;
    hv::loadScene("Menu");
}

// The music position is saved before the scene goes away, so that onEnable can resume from it when
// the menu comes back.
void Menu46::onClickGarage() {
    if (!privacyGate()) return;
    stopMusicKeepingTime();
    SelectUi("None");
    hv::loadScene("Garage");
}

void Menu46::onClickOption() {
    if (!privacyGate()) return;
    click();
    SelectUi("Option");
}

void Menu46::onClickAbout() {
    click();
    SelectUi("About");
}

void Menu46::onClickBack() {
    click();
    SelectUi("Menu");
}

void Menu46::onClickOptionSound() {
    hv::UiToggle* toggle = optSound.get();
    if (!toggle) return;
    // The box means "muted", so on sets muteAll. The state is read from the toggle instead of
    // flipping the flag, which keeps the two from drifting apart.
    Config::muteAll = toggle->isOn();
    click();
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::muteall, Config::muteAll ? 1 : 0);
    prefs.save();
    setGameAudioPaused(Config::muteAll);
}

namespace {
// A yes/no option: the toggle's state into `flag` and the preference store, saved at once.
void storeToggle(const hv::Ref<hv::UiToggle>& toggle, bool& flag, const IntPref& key) {
    const hv::UiToggle* t = toggle.get();
    if (!t) return;
    flag = t->isOn();
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, key, flag ? 1 : 0);
    prefs.save();
}
}  // namespace

void Menu46::onClickOptionLefthand() {
    // Checked here as well as in storeToggle, so that a missing toggle does not even click.
    if (!optLefthand) return;
    click();
    storeToggle(optLefthand, Config::leftHand, PrefKeys::lefthand);
}

void Menu46::onClickOptionDriveMusic() {
    if (!optDriveMusic) return;
    click();
    storeToggle(optDriveMusic, Config::driveMusic, PrefKeys::drivemusic);
}

void Menu46::onClickQuit() {
    click();
    showQuitDialog();
}

void Menu46::onClickQuitYes() {
    hv::Engine::get().requestQuit();
}

void Menu46::onClickQuitNo() {
    click();
    SelectUi("Menu");
}

// Remembers that the player rated. offerRating is worked out in awake, so the rate button goes
// away from the next menu on.
void Menu46::onClickQuitRate() {
    click();
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::alreadyRate, 1);
    prefs.save();
}

void Menu46::More() {
    ads::service().sendCommand("902");
}

void Menu46::About() {
    ads::service().openPrivacyPolicy();
}

// Lies over the current screen without changing it. uiPub has to be turned on too, as SelectUi
// hides it, and exactly one of the two button variants is active.
void Menu46::showQuitDialog() {
    setActive(uiPub, true);
    setActive(uiPubQuit, true);
    setActive(uiPubQuitYN, !offerRating);
    setActive(uiPubQuitYNR, offerRating);
}

bool Menu46::quitDialogOpen() const {
    return shown(uiPubQuit) && (shown(uiPubQuitYN) || shown(uiPubQuitYNR));
}

// The first close request opens the dialog and holds the window; a second one while the dialog is
// up returns false and lets it close.
bool Menu46::interceptQuit() {
    Menu46* menu = hv::findObjectOfType<Menu46>();
    if (!menu || menu->quitDialogOpen()) return false;
    menu->showQuitDialog();
    return true;
}

void Menu46::update() {
    if (hv::input().getKeyDown(hv::Key::Escape) && !backKeyTakenByCapture()) {
        // Both a running load and a finished one that is still held are aborted. The return keeps
        // the rest of this frame from working on a menu that is being replaced.
        if (StepLoading != 0) {
            onClickPlayAbort();
            return;
        }
        click();
        SelectUi("Menu");
    }
    if (StepLoading == 1) advanceLoading();
}

// The panel's answer holds for the whole frame in which a capture was cancelled, so it does not
// matter which of the two components updates first.
bool Menu46::backKeyTakenByCapture() {
    const DisplaySettingsPanel* keys = hv::findObjectOfType<DisplaySettingsPanel>();
    return keys && keys->ownsBackKey();
}

// Runs each frame during step 1: moves the dots and watches the load.
void Menu46::advanceLoading() {
    countLoadingLabel += hv::Time::deltaTime();
    if (countLoadingLabel > 0.2f) {
        // The label changes after a little more than 0.2 seconds, so the six steps take a bit over
        // 1.2 seconds.
        countLoadingLabel = 0;
        setText(Loading, loadingLabel(StepLoadingLabel));
        StepLoadingLabel = StepLoadingLabel >= 5 ? 0 : StepLoadingLabel + 1;
    }
    // A load held back stops at 0.9, so anything above 0.8 means the world is ready.
    if (loadingLevel && loadingLevel->progress > 0.8f) {
        // Step 2 ends these calls from update, so the label stands still and the buttons are
        // swapped just once.
        StepLoading = 2;
        setActive(BtGo, true);
        setActive(BtLoading, false);
    }
}

// Only the return from a pause matters: game audio is paused again then, so that a muted game
// stays muted.
void Menu46::onApplicationPause(bool paused) {
    if (!paused && Config::muteAll) setGameAudioPaused(true);
}

}  // namespace game
