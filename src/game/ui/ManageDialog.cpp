/*
 * Switches the dialog panels and pairs each change with calls to the advertising service. The
 * public methods differ only in the panel, placement and rating flag they hand to show(), which
 * does all the work.
 */
#include "game/ui/ManageDialog.h"

#include "engine/core/GameObject.h"
#include "game/core/PanelKit.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

using panel::setActive;

}  // namespace

void ManageDialog::start() {
    // A dialog opened before the first frame would be closed again here without this check.
    if (opened_) return;
    for (const auto* panel : {&PauseUI, &WinUI, &LostUI, &LoadingMission, &zhuangche})
        setActive(*panel, false);
    setActive(Canvas, false);
}

void ManageDialog::show(const hv::Ref<hv::GameObject>& panel, bool yes, int interstitial,
                        bool rating) {
    ads::AdService& service = ads::service();
    opened_ = true;
    if (yes) {
        setActive(Canvas, true);
        setActive(panel, true);
        if (rating) service.showRatingPrompt();
        setActive(gamead, false);
        service.closeBanner();
        // Placement 0 means no interstitial, as for the loading dialog. Closing ignores both the
        // placement and the rating flag.
        if (interstitial != 0) service.showInterstitial(interstitial, kInterstitialDelay);
    } else {
        setActive(Canvas, false);
        setActive(panel, false);
        setActive(gamead, true);
        service.showBanner();
    }
    // The requested panel is skipped because it was already set above.
    for (const auto* other : {&PauseUI, &WinUI, &LostUI, &LoadingMission, &zhuangche})
        if (!(*other == panel)) setActive(*other, false);
}

void ManageDialog::showLoadingMission(bool yes) {
    show(LoadingMission, yes, 0, false);
}

void ManageDialog::showPause(bool yes) {
    show(PauseUI, yes, kPausePlacement, false);
}

void ManageDialog::showWin(bool yes) {
    show(WinUI, yes, kWinPlacement, true);
}

void ManageDialog::showLost(bool yes) {
    show(LostUI, yes, kLostPlacement, true);
}

void ManageDialog::ShowZhuangChe(bool yes) {
    show(zhuangche, yes, kLostPlacement, false);
}

}  // namespace game
