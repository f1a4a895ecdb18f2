#pragma once

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"

namespace game {
class LoadingMissionGui;
class LostGui;
class ManageDialog;
class PauseGui;
class WinGui;
}  // namespace game

namespace game::test {

/// The world scene's dialogs as the content builds them, with a recording mission manager on
/// "Missions", a recording quality manager on "Fps" and the driving controls "AllControls".
class DialogTest : public UiTest {
protected:
    void SetUp() override;

    hv::GameObject* obj(const char* name) const;
    bool visible(const char* name) const { return obj(name)->activeInHierarchy(); }
    /// Names of the dialog panels visible now.
    std::vector<std::string> openPanels() const;

    ManageDialog& dialogs() const;
    LoadingMissionGui& loading() const;
    WinGui& win() const;
    LostGui& lost() const;
    PauseGui& pause() const;

    /// Clicks a button below "Canvas".
    bool press(const std::string& path) { return click("Canvas", path); }

    RecordingMissions* missions = nullptr;
    RecordingQuality* quality = nullptr;
    hv::GameObject* allControls = nullptr;
    hv::GameObject* steerPad = nullptr;
    hv::GameObject* rightPad = nullptr;

private:
    hv::GameObject* canvas_ = nullptr;
};

}  // namespace game::test
