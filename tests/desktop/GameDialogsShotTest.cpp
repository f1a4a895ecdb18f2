// The in-game dialogs drawn by the desktop renderer over the real world: the pause menu and a
// mission's loading dialog must show their texts on screen, not cut off at the window's edge.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "desktop/WorldShot.h"
#include "engine/gui/GuiSystem.h"
#include "engine/sdl/DesktopFixture.h"
#include "game/core/Config.h"
#include "game/flow/MyGame.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"

namespace hv::test {
namespace {

using game::Config;

// A wide, low window, as on a phone held sideways: the dialogs must fit its height.
class GameDialogShot : public WorldShotTest<800, 480> {
protected:
    /// Each of `wanted` was drawn in the last frame with its control and its glyphs inside the
    /// window, and the glyph box's pixels in the captured frame are not one flat colour.
    void expectShownOnScreen(const std::vector<std::string>& wanted) {
        GuiSystem& gui = *GuiSystem::current();
        const std::vector<GuiText> drawn = gui.texts();
        const Image img = backend().capture();
        ASSERT_EQ(img.width, kShotWidth);
        ASSERT_EQ(img.height, kShotHeight);
        for (const std::string& text : wanted) {
            SCOPED_TRACE(text);
            const GuiText* found = nullptr;
            for (const GuiText& t : drawn)
                if (t.text == text) found = &t;
            ASSERT_NE(found, nullptr) << "not drawn";
            expectInsideScreen(found->rect);

            const GuiDrawCommand* cmd = gui.findText(text);
            ASSERT_NE(cmd, nullptr);
            const Rect glyphs{cmd->textPosition.x, cmd->textPosition.y, cmd->textSize.x,
                              cmd->textSize.y};
            ASSERT_GT(glyphs.width, 4.f);
            ASSERT_GT(glyphs.height, 4.f);
            expectInsideScreen(glyphs);
            EXPECT_GT(distinctShades(img, glyphs), 1) << "no glyph pixels in the text's box";
        }
    }

    static void expectInsideScreen(const Rect& r) {
        expectInsideWindow(r, kShotWidth, kShotHeight);
    }
};

TEST_F(GameDialogShot, PauseMenuShowsItsTitleAndButtonsInsideTheWindow) {
    enterWorld();
    if (IsSkipped() || HasFatalFailure()) return;
    key(SDLK_ESCAPE, true);
    ASSERT_NO_FATAL_FAILURE(frames(1));
    key(SDLK_ESCAPE, false);
    ASSERT_NO_FATAL_FAILURE(frames(4));
    ASSERT_EQ(Config::Step, Config::stepPause);

    // The quality line names the level the world runs at.
    ASSERT_GE(Config::Quality, -1);
    ASSERT_LE(Config::Quality, 1);
    const char* const quality[] = {"质量：低", "质量：中", "质量：高"};
    expectShownOnScreen({"暂停", "继续", "重试", "车库", "主菜单", quality[Config::Quality + 1]});
}

TEST_F(GameDialogShot, MissionLoadingDialogShowsNumberTitleAndButtonsInsideTheWindow) {
    enterWorld();
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject* missions = GameObject::find("Missions");
    ASSERT_NE(missions, nullptr);
    auto* manager = missions->getComponent<game::ManageMission>();
    ASSERT_NE(manager, nullptr);
    game::StartMission* marker = nullptr;
    for (const Ref<game::StartMission>& m : manager->allMission)
        if (m.get() && m.get()->ID == 4) marker = m.get();
    ASSERT_NE(marker, nullptr) << "no marker of mission 4 in the world";

    manager->PreLaunchMission(marker);
    ASSERT_NO_FATAL_FAILURE(run(game::ManageMission::kLoadingDelay + 0.3f));
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);
    ASSERT_TRUE(Config::currentMISSION);

    const std::string number = "- 任务 " + std::to_string(Config::nbMission) + " - ";
    expectShownOnScreen({number, Config::currentMISSION->line1, "放弃", "最佳成绩", "目标"});
}

}  // namespace
}  // namespace hv::test
