#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"

namespace hv {
struct AsyncOperation;
class AudioSource;
class GuiTexture;
class UiImage;
class UiText;
class UiToggle;
}  // namespace hv

namespace game {

/// The main menu of the scene "Menu": the title screen with the player's statistics and the
/// showcase car, the options, about and loading screens, the privacy gate in front of play,
/// options and the garage, the background load of the world, the menu music and the back key.
/// The buttons and toggles of the scene call the public handlers.
class Menu46 : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::GameObject> uiMenu, uiOption, uiAbout, uiLoading;
    hv::Ref<hv::GameObject> uiPub, uiAds;  ///< hidden by every screen change
    /// The quit dialog (below uiPub, so a screen change closes it) and its two variants.
    hv::Ref<hv::GameObject> uiPubQuit, uiPubQuitYN, uiPubQuitYNR;
    hv::Ref<hv::UiImage> background;
    hv::TextureRef background1;           ///< title screen
    hv::TextureRef background2;           ///< options, about and loading screens
    hv::Ref<hv::UiToggle> optSound;       ///< on: all sound muted
    hv::Ref<hv::UiToggle> optLefthand;    ///< on: left-hand control layout
    hv::Ref<hv::UiToggle> optDriveMusic;  ///< on: music while driving
    hv::Ref<hv::UiText> Loading;
    hv::Ref<hv::UiText> KMtext, Speedtext, Startext, StarNbLabel;
    hv::Ref<hv::GameObject> BtGo;       ///< play button of the loading screen
    hv::Ref<hv::GameObject> BtLoading;  ///< its placeholder while the world loads
    hv::Ref<hv::GuiTexture> IASi6;      ///< self-promotion image
    hv::Ref<hv::UiToggle> tg;           ///< privacy-policy acceptance box
    hv::Ref<hv::GameObject> more;       ///< "more games" button
    hv::Ref<hv::UiText> tip;            ///< notice under the title screen

    // Internal.
    float AdSizeI6 = 175;
    hv::Ref<hv::AudioSource> audioClic;
    std::string StepDraw;
    /// The background load of "FreeFlight"; empty when idle. One menu lives at a time, so the
    /// field of the live instance is the shared pending load.
    std::shared_ptr<hv::AsyncOperation> loadingLevel;
    int StepLoading = 0;  ///< 0 idle, 1 loading the world, 2 world ready
    int StepLoadingLabel = 0;
    float countLoadingLabel = 0;
    hv::Ref<hv::GameObject> myCar;
    /// The stored best ratings add up to more than 6 and the player has not rated yet.
    bool offerRating = false;

    static constexpr const char* kPrivacyMessage = "请阅读并接受《隐私政策》";
    static constexpr const char* kWorldScene = "FreeFlight";

    // Button and toggle handlers.
    void onClickLoading();
    void onClickPlay();
    void onClickPlayAbort();
    void onClickGarage();
    void onClickOption();
    void onClickAbout();
    void onClickBack();
    void onClickOptionSound();
    void onClickOptionLefthand();
    void onClickOptionDriveMusic();
    /// The title screen's quit button: click sound and the quit dialog.
    void onClickQuit();
    void onClickQuitYes();
    void onClickQuitNo();
    void onClickQuitRate();
    void More();
    void About();

    /// Opens the quit dialog: the variant with the rate button when a rating is offered.
    void showQuitDialog();
    bool quitDialogOpen() const;
    /// For the desktop's window-close request: opens the quit dialog of the live menu and
    /// returns true (the game asks first), or false when there is no menu or the dialog is
    /// already open (the window may close).
    static bool interceptQuit();

    /// Shows one screen: "Menu", "Option", "About", "Loading" or "None".
    void SelectUi(const std::string& name);
    /// The loading text for dot step `step` (0 to 5).
    static const char* loadingLabel(int step);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    /// A toast for each kind of store problem not told yet ("存档已损坏，已恢复默认",
    /// "进度无法保存").
    void tellStoreProblems();
    bool privacyGate();
    void click();
    void stopMusicKeepingTime();
    void advanceLoading();
    static bool backKeyTakenByCapture();
};

}  // namespace game
