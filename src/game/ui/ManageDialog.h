#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The component on the dialog canvas "Canvas": shows one dialog panel at a time and brackets
/// each with the advertising service. Opening a dialog shows the canvas and the panel, hides
/// the in-game advertisement element and closes the bottom banner (the pause, win, loss and
/// crash dialogs then request their interstitial, the win and loss dialogs first ask for the
/// rating prompt); closing hides them and brings the element and the banner back. Every
/// operation also hides the other panels.
class ManageDialog : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::GameObject> Canvas;
    hv::Ref<hv::GameObject> PauseUI;
    hv::Ref<hv::GameObject> WinUI;
    hv::Ref<hv::GameObject> LostUI;
    hv::Ref<hv::GameObject> LoadingMission;
    hv::Ref<hv::GameObject> zhuangche;
    hv::Ref<hv::GameObject> gamead;

    static constexpr int kPausePlacement = 121;
    static constexpr int kWinPlacement = 122;
    static constexpr int kLostPlacement = 123;
    static constexpr float kInterstitialDelay = 2.0f;

    void showLoadingMission(bool yes);
    void showPause(bool yes);
    void showWin(bool yes);
    void showLost(bool yes);
    void ShowZhuangChe(bool yes);

    /// The dialogs start closed: the scene is built with every panel active (so that partners
    /// can find them by name while the scene is created) and they are put away here, unless a
    /// dialog was opened before the first frame.
    void start() override;

private:
    void show(const hv::Ref<hv::GameObject>& panel, bool yes, int interstitial, bool rating);
    bool opened_ = false;
};

}  // namespace game
