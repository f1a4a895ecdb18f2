/*
 * Fills the loading dialog for a mission or a refuel stop and holds back its go button for a short
 * wait. Opening picks the form, resets the shared timers and enables the component; update() then
 * animates the dots and the bar until the wait is over, when showGo() swaps the buttons and
 * disables the component again. The enabled flag is therefore what starts and stops the wait. Game
 * audio is paused while the dialog is open.
 */
#include "game/ui/LoadingMissionGui.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/PanelKit.h"
#include "game/core/PrefKeys.h"
#include "game/ui/GameAudio.h"
#include "game/ui/GoalLines.h"
#include "game/ui/ManageDialog.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

using panel::setActive;
using panel::setText;

// The dots grow and shrink: 0, 1, 2, 3, 2, 1.
const char* dots(int step) {
    switch (step) {
        case 1:
        case 5:
            return ".";
        case 2:
        case 4:
            return "..";
        case 3:
            return "...";
        default:
            return "";
    }
}

}  // namespace

void LoadingMissionGui::awake() {
    // The dots only run while the dialog is open.
    setEnabled(false);
}

// The mode is stored before the set-up and the component is enabled last, so update() starts with
// fresh counters and the right labels. Closing leaves through the early return, which requests the
// interstitial in both modes.
void LoadingMissionGui::showLoadingMission(bool yes, int type) {
    if (ManageDialog* dialogs = gameObject().getComponentInParent<ManageDialog>())
        dialogs->showLoadingMission(yes);
    if (yes)
        setGameAudioPaused(true);
    else
        resumeGameAudioUnlessMuted();
    typeLoading = type;
    if (!yes) {
        setEnabled(false);
        ads::service().showInterstitial(kRefuelPlacement, ManageDialog::kInterstitialDelay);
        return;
    }
    if (typeLoading == 1)
        setUpRefuel();
    else
        setUpMission();
    setEnabled(true);
}

void LoadingMissionGui::setUpRefuel() {
    setActive(UILoadingMission, false);
    setActive(UIRefuel, true);
    setText(KMtext, "总行程: " + HudFormat::fixed(Config::DistanceKM, 1) + " 千米");
    setText(Speedtext, "最大速度: " + HudFormat::fixed(Config::MaxSpeed * Config::SpeedAdjust, 0) +
                           " 千米/时");
    setText(Startext, "获得星星: " +
                          std::to_string(readPref(hv::Engine::get().prefs(), PrefKeys::findstars)) +
                          " / 10");
    // update() counts the wait and the dot ticks separately; both restart at each opening, or a
    // second visit would inherit the finished wait.
    countLoading = countLoading2 = 0;
    StepLoading = 0;
    setText(LoadingFUEL, "加油");
    if (hv::UiImage* bar = foregroundProgress.get()) bar->setFillAmount(0);
    setActive(BtGoFUEL, false);
    setActive(BtLoadingFUEL, true);
}

void LoadingMissionGui::setUpMission() {
    setActive(UILoadingMission, true);
    setActive(UIRefuel, false);
    setText(NbMission, "- 任务 " + std::to_string(Config::nbMission) + " - ");
    // Without a current mission the texts and stars keep what they had, but the wait below still
    // starts.
    if (const auto& m = Config::currentMISSION) {
        setText(NameMission, m->line1);
        setText(Objective, m->line2);
        setText(Label1, m->introCam1);
        setText(Label2, m->introCam2);
        setText(Label3, m->introCam3);

        const int lit = readMissionRating(hv::Engine::get().prefs(), m->Id);
        int i = 0;
        // With a rating of 2 and all three images set, the tests 0 < 2 and 1 < 2 light the first
        // two stars and 2 < 2 leaves the third off.
        for (const auto* star : {&Star1, &Star2, &Star3})
            if (hv::UiImage* img = star->get()) img->texture = i++ < lit ? StarOn : StarOff;

        setText(goalScore3, GoalLines::three(*m));
        setText(goalScore2, GoalLines::two(*m));
        setText(goalScore1, GoalLines::one());
    }
    countLoading = countLoading2 = 0;
    StepLoading = 0;
    setText(Loading, "加载中");
    setActive(BtGo, false);
    setActive(BtLoading, true);
}

void LoadingMissionGui::update() {
    float dt = hv::Time::deltaTime();
    countLoading += dt;
    countLoading2 += dt;
    // The counter goes back to zero instead of keeping the remainder, so a slow frame gives one
    // dot step, not several.
    if (countLoading2 > kDotSeconds) {
        countLoading2 = 0;
        const char* word = typeLoading == 1 ? "加油" : "加载中";
        setText(typeLoading == 1 ? LoadingFUEL : Loading, std::string(word) + dots(StepLoading));
        // Steps run 0 to 5 and wrap, matching the cases of dots().
        StepLoading = StepLoading >= 5 ? 0 : StepLoading + 1;
    }
    // With NOADS the first update is already ready. Otherwise the bar follows the wait: 1.9 of 3.8
    // seconds fills half of it.
    bool ready = countLoading >= kWaitSeconds || Config::NOADS;
    if (ready) showGo();
    // The bar is full when the go button shows, also when there was no wait at all.
    if (typeLoading == 1)
        if (hv::UiImage* bar = foregroundProgress.get())
            bar->setFillAmount(ready ? 1.f : countLoading / kWaitSeconds);
}

// Disabling stops further updates, but the one that called this still runs on and fills the bar.
void LoadingMissionGui::showGo() {
    setEnabled(false);
    if (typeLoading == 1) {
        setActive(BtLoadingFUEL, false);
        setActive(BtGoFUEL, true);
    } else {
        setActive(BtLoading, false);
        setActive(BtGo, true);
    }
}

}  // namespace game
