#include "game/ui/WinGui.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/PanelKit.h"
#include "game/core/PrefKeys.h"
#include "game/ui/GoalLines.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/Write.h"

namespace game {

namespace {

using panel::setText;

}  // namespace

void showSelfPromotion(const hv::Ref<hv::GameObject>& image, hv::Ref<hv::GuiTexture>& texture) {
    hv::GameObject* g = image.get();
    if (!g) return;
    texture = g->getComponent<hv::GuiTexture>();
    const float WR = Config::WidthRatio;
    if (hv::GuiTexture* t = texture.get())
        t->pixelInset = {6 * WR, static_cast<float>(hv::Screen::height()) - 250 * WR - 6 * WR,
                         250 * WR, 250 * WR};
    g->setActive(true);
}

WinGui::WinGui() {
    defineMethod("ShowWinDialog", [this] { ShowWinDialog(); });
    defineMethod("ShowStars", [this] { ShowStars(); });
}

void WinGui::awake() {
    if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
        myWrite = cam->getComponent<Write>();
    // The frame update only runs while the stars animate.
    setEnabled(false);
}

void WinGui::showWin(bool yes) {
    if (yes) {
        if (hv::AudioSource* a = audioWin.get()) a->play();
        invoke("ShowWinDialog", kDialogDelay);
        return;
    }
    // Leaving before the dialog had opened (the back key during the jingle): the dialog must
    // not open afterwards, and the rating is still recorded.
    if (isInvoking("ShowWinDialog")) {
        cancelInvoke("ShowWinDialog");
        RecordRating();
    }
    cancelInvoke("ShowStars");
    StepDraw = 0;
    scaleStar = 0;
    setEnabled(false);
    resetStars(1);
    if (hv::GameObject* g = IASi6.get()) g->setActive(false);
    if (ManageDialog* dialogs = gameObject().getComponentInParent<ManageDialog>())
        dialogs->showWin(false);
}

void WinGui::RecordRating() {
    if (!Config::currentMISSION) return;
    hv::PlayerPrefs& prefs = hv::Engine::get().prefs();
    const int id = Config::currentMISSION->Id;
    const int old = readMissionRating(prefs, id);
    const int rating = std::clamp(Config::winNbStar, 0, PrefKeys::missionBest);
    if (old >= rating) return;
    writeMissionRating(prefs, id, rating);
    // Both terms are in range, so the sum cannot overflow.
    Config::STARS =
        clampPref(PrefKeys::stars, clampPref(PrefKeys::stars, Config::STARS) + (rating - old));
    writePref(prefs, PrefKeys::stars, Config::STARS);
    prefs.save();
}

void WinGui::ShowWinDialog() {
    if (ManageDialog* dialogs = gameObject().getComponentInParent<ManageDialog>())
        dialogs->showWin(true);
    if (Write* w = myWrite.get()) {
        // A failure reason left pending (a controller that wrote one and then won) must not
        // end up under "任务完成 !": clear it before the label as well as after.
        w->hasFailedExplication = false;
        w->ecrireMission("任务完成 !", 0);
        w->hasFailedExplication = false;
    }
    RecordRating();

    int lit = GoalLines::litStars(Config::winNbStar);
    int i = 0;
    for (const auto* star : {&Star1, &Star2, &Star3})
        if (hv::UiImage* img = star->get()) img->texture = i++ < lit ? StarOn : StarOff;

    if (const auto& m = Config::currentMISSION) {
        setText(myScore, m->starmsg + " : " + Config::winScore + " " + m->starunite);
        setText(goalScore3, GoalLines::three(*m));
        setText(goalScore2, GoalLines::two(*m));
        setText(goalScore1, GoalLines::one());
    }
    resetStars(0);
    invoke("ShowStars", kStarsDelay);
    showSelfPromotion(IASi6, i6Ads);
}

void WinGui::ShowStars() {
    if (hv::AudioSource* a = audioStar.get()) a->play();
    StepDraw = 1;
    setEnabled(true);
}

void WinGui::resetStars(float scale) {
    for (const auto* star : {&Star1, &Star2, &Star3})
        if (hv::UiImage* img = star->get()) {
            img->transform().setLocalScale({scale, scale, 1});
            img->transform().setLocalRotation(hv::Quaternion::identity());
        }
}

void WinGui::update() {
    if (StepDraw != 1) return;
    scaleStar += hv::Time::deltaTime();
    if (scaleStar >= 1) {
        StepDraw = 0;
        scaleStar = 0;
        resetStars(1);
        setEnabled(false);
        return;
    }
    // One full turn per second: Star1 and Star3 one way, Star2 the other.
    float turn = 360.f * scaleStar;
    int i = 0;
    for (const auto* star : {&Star1, &Star2, &Star3}) {
        float angle = i++ == 1 ? -turn : turn;
        if (hv::UiImage* img = star->get()) {
            img->transform().setLocalScale({scaleStar, scaleStar, 1});
            img->transform().setLocalRotation(hv::Quaternion::euler({0, 0, angle}));
        }
    }
}

}  // namespace game
