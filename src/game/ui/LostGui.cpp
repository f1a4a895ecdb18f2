/*
 * Runs the loss and crash dialogs: ManageDialog, looked up among the parents at each call,
 * switches the panels, while this component sets the button texts, plays the sound and writes the
 * failure message. Scene references are checked before use, so a missing one skips just its own
 * step.
 */
#include "game/ui/LostGui.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/WinGui.h"
#include "game/ui/Write.h"
#include "platform/ads/AdService.h"

namespace game {

void LostGui::awake() {
    if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
        myWrite = cam->getComponent<Write>();
    // A source set in the scene wins; the one on this object is only a fallback.
    if (!audioLost) audioLost = gameObject().getComponent<hv::AudioSource>();
}

void LostGui::playLossSound() {
    if (hv::AudioSource* a = audioLost.get()) a->play();
}

void LostGui::showLost(bool yes) {
    ManageDialog* dialogs = gameObject().getComponentInParent<ManageDialog>();
    if (!yes) {
        if (dialogs) dialogs->showLost(false);
        if (hv::GameObject* g = IASi6.get()) g->setActive(false);
        return;
    }
    if (dialogs) dialogs->showLost(true);
    // Read at opening time, so the abort button and the retry label fit the state in which the
    // player lost.
    bool inMission = RunState::inMission();
    if (hv::GameObject* abort = myBTAbortMission.get()) abort->setActive(inMission);
    if (hv::UiText* retry = myRetry.get()) retry->text = inMission ? "重试任务" : "重试";
    playLossSound();
    if (Write* w = myWrite.get()) w->ecrireMission("任务失败", 1);
    showSelfPromotion(IASi6, i6Ads);
}

void LostGui::ShowZhuangChe(bool yes) {
    if (ManageDialog* dialogs = gameObject().getComponentInParent<ManageDialog>())
        dialogs->ShowZhuangChe(yes);
    if (yes) playLossSound();
}

void LostGui::onClick_Home() {
    hv::loadScene("menu");
    ads::service().showInterstitial(kHomePlacement, ManageDialog::kInterstitialDelay);
}

}  // namespace game
