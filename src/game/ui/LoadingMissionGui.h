#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"

namespace hv {
class UiImage;
class UiText;
}  // namespace hv

namespace game {

/// The loading dialog on "LoadingMissionBox". Before a mission (type 0) it shows the mission's
/// number, title, briefing, objective, star goals and best rating; before refuelling (type 1)
/// the trip statistics and a progress bar. Either way the player waits 3.8 seconds with
/// animated dots (no wait with Config::NOADS) before the go button appears.
class LoadingMissionGui : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::UiText> NbMission, NameMission;
    hv::Ref<hv::UiText> goalScore3, goalScore2, goalScore1;
    hv::Ref<hv::UiText> Label1, Label2, Label3;
    hv::Ref<hv::UiText> Objective;
    hv::Ref<hv::UiText> Loading;
    hv::Ref<hv::UiImage> Star1, Star2, Star3;
    hv::TextureRef StarOn, StarOff;
    hv::Ref<hv::GameObject> BtGo, BtLoading;
    hv::Ref<hv::GameObject> UILoadingMission, UIRefuel;
    hv::Ref<hv::UiImage> foregroundProgress;
    hv::Ref<hv::GameObject> BtGoFUEL, BtLoadingFUEL;
    hv::Ref<hv::UiText> LoadingFUEL;
    hv::Ref<hv::UiText> KMtext, Speedtext, Startext;

    static constexpr float kWaitSeconds = 3.8f;
    static constexpr float kDotSeconds = 0.2f;
    static constexpr int kRefuelPlacement = 162;

    /// Opens (`yes`) or closes the dialog in mission (`type` 0) or refuel (`type` 1) form.
    void showLoadingMission(bool yes, int type);

    float elapsed() const { return countLoading; }
    int dotStep() const { return StepLoading; }
    int mode() const { return typeLoading; }

    void awake() override;
    void update() override;

private:
    void setUpRefuel();
    void setUpMission();
    void showGo();

    float countLoading = 0;
    float countLoading2 = 0;
    int StepLoading = 0;
    int typeLoading = 0;
};

}  // namespace game
