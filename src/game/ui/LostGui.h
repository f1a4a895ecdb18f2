#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
class GuiTexture;
class UiText;
}  // namespace hv

namespace game {

class Write;

/// The loss dialog on "LostBox" and its crash variant: "任务失败" with the reason on the HUD,
/// retry (of the mission, or a respawn in free drive), abort (only during a mission) and home.
/// The loss sound is `audioLost`, or without one the sound source on the same object. (The scene
/// keeps it on an object that stays active: the crash dialog hides this one and still plays it.)
class LostGui : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::UiText> myRetry;
    hv::Ref<hv::GameObject> myBTAbortMission;
    hv::Ref<hv::GameObject> IASi6;
    hv::Ref<hv::AudioSource> audioLost;

    static constexpr int kHomePlacement = 161;

    /// true: the mission (or the free drive) was lost; false: the player leaves the loss or the
    /// crash dialog.
    void showLost(bool yes);
    /// Opens (true) or closes the crash dialog; opening plays the loss sound.
    void ShowZhuangChe(bool yes);
    /// The home button: the menu scene, then the interstitial of leaving for it.
    void onClick_Home();

    void awake() override;

private:
    void playLossSound();

    hv::Ref<Write> myWrite;
    hv::Ref<hv::GuiTexture> i6Ads;
};

}  // namespace game
