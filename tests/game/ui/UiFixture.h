#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/GuiSystem.h"
#include "game/core/MissionControl.h"
#include "game/core/OneMission.h"
#include "game/ui/QualityControl.h"
#include "platform/ads/AdService.h"
#include "support/GameFixture.h"

namespace game {
class Write;
}

namespace game::test {

/// Stands in for the mission manager on "Missions": records each entry point called.
class RecordingMissions : public hv::Component, public MissionControl {
public:
    std::vector<std::string> calls;
    void onClickLaunchMission() override { calls.push_back("onClickLaunchMission"); }
    void onClickAbortMission() override { calls.push_back("onClickAbortMission"); }
    void onClickWinEndMission() override { calls.push_back("onClickWinEndMission"); }
    void onClickRetryMission() override { calls.push_back("onClickRetryMission"); }
    void onClickLostEndRetry() override { calls.push_back("onClickLostEndRetry"); }
    void onClickLostEndAbort() override { calls.push_back("onClickLostEndAbort"); }
    void onClickLoadingRefuelEnd() override { calls.push_back("onClickLoadingRefuelEnd"); }
};

/// Stands in for the quality manager on "Fps".
class RecordingQuality : public hv::Component, public QualityControl {
public:
    std::vector<float> levels;
    void SetQuality(float i) override { levels.push_back(i); }
};

/// The game's systems and content, the game's skin loaded as start-up does, the mission
/// catalogue, and the advertising stand-in; a car "Player" at the origin facing +Z and a
/// "Main Camera" with the HUD.
class UiTest : public hv::test::GameTest {
protected:
    void SetUp() override;

    hv::GuiSystem& gui() { return *hv::GuiSystem::current(); }
    ads::AdService& ads() { return ads::service(); }
    Write& hud() { return *hud_; }
    hv::GameObject* player() { return player_; }

    /// Texts drawn in the last frame.
    std::vector<hv::GuiText> texts() const { return hv::GuiSystem::current()->texts(); }
    /// The first text of the last frame equal to `text`, if any.
    std::optional<hv::GuiText> drawn(const std::string& text) const;
    bool shows(const std::string& text) const { return drawn(text).has_value(); }

    /// A mission record of `type` with these options, made the current mission.
    OneMission& useMission(int type, float opt1 = 0, float opt2 = 0);

    /// Clicks the middle of the retained button at `path` (from a root object), as a pointer
    /// would: false when it is hidden or something else takes the click.
    bool click(const std::string& root, const std::string& path);

private:
    Write* hud_ = nullptr;
    hv::GameObject* player_ = nullptr;
};

}  // namespace game::test
