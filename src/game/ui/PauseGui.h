#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"
#include "game/core/MissionControl.h"
#include "game/core/PartnerRef.h"
#include "game/ui/ControlPads.h"
#include "game/ui/QualityControl.h"

namespace hv {
class UiImage;
class UiSlider;
class UiText;
}  // namespace hv

namespace game {

class Write;

/// The pause dialog on "PauseBox". The pause request toggles between play and pause: pausing
/// freezes time and audio, hides the driving controls and opens the dialog; resuming restores
/// the step the game was in. In the dialog the player picks the control scheme and the graphics
/// quality, leaves the mission (or asks for a respawn), or goes to the garage or the menu.
class PauseGui : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::UiText> textQuality;
    hv::Ref<hv::UiText> textControl;
    hv::Ref<hv::UiText> textRespawn;
    hv::Ref<hv::UiImage> imgCtrlButton, imgCtrlWheel, imgCtrlGyro;
    hv::TextureRef ctrlButton1, ctrlButton2, ctrlWheel1, ctrlWheel2, ctrlGyro1, ctrlGyro2;
    hv::Ref<hv::UiSlider> sliderQuality;
    /// The control-scheme choice, offered on a touch platform only; a desktop player sees the
    /// keys instead (`keyHints`).
    hv::Ref<hv::GameObject> controlChoice;
    hv::Ref<hv::UiText> keyHints;

    static constexpr int kHomePlacement = 161;

    /// Pauses, or resumes in step 3; ignored while a mission ends, loads or refuels (in steps
    /// 2 and 6 only the audio is paused).
    void askForPause();

    void onClick_ControlGyro();
    void onClick_ControlButton();
    void onClick_ControlWheel();
    void onClick_Resume();
    void onClick_Retry();
    void onClick_Garage();
    void onClick_Home();
    /// Bound to the slider's value change.
    void onClick_Quality();

    void awake() override;

private:
    void findPartners();
    void setUpDialog();
    void selectControl(int padMode);

    hv::Ref<hv::GameObject> allControl;
    hv::Ref<Write> myWrite;
    PartnerRef<ControlPads> myGui;
    PartnerRef<QualityControl> myQuality;
    PartnerRef<MissionControl> myMissions;
    // The pads by name, for a scene whose control layout does not offer them.
    hv::Ref<hv::GameObject> steerPad_, rightPad_;
};

}  // namespace game
