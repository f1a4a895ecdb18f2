// The in-game dialogs drawn by the desktop renderer over the real world: the pause menu and a
// mission's loading dialog must show their texts on screen, not cut off at the window's edge.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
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
constexpr int kShotWidth = 800;
constexpr int kShotHeight = 480;
constexpr float kFrame = 1.f / 30.f;

class GameDialogShot : public DesktopTest {
protected:
    void configure(DesktopOptions& o) override {
        o.width = kShotWidth;
        o.height = kShotHeight;
        o.debug = false;
        Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        Config::resetForTests();
    }

    /// Opens the world and drives until the player has control (the opening delay is over).
    void enterWorld() {
        GuiSystem* gui = GuiSystem::current();
        if (!gui || !gui->fonts().hasFont()) GTEST_SKIP() << "no CJK font on this machine";
        ASSERT_TRUE(engine().loadSceneNow("FreeFlight"));
        ASSERT_NO_FATAL_FAILURE(run(game::MyGame::kOpeningDelay + 0.3f));
        ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    }

    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            ASSERT_TRUE(app().step(kFrame));
    }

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
        EXPECT_GE(r.xMin(), 0.f);
        EXPECT_GE(r.yMin(), 0.f);
        EXPECT_LE(r.xMax(), static_cast<float>(kShotWidth));
        EXPECT_LE(r.yMax(), static_cast<float>(kShotHeight));
    }

    /// How far apart the brightest and darkest pixel of `r` are (0 for a flat fill).
    static int distinctShades(const Image& img, const Rect& r) {
        const int x0 = std::max(0, static_cast<int>(r.xMin()));
        const int y0 = std::max(0, static_cast<int>(r.yMin()));
        const int x1 = std::min(img.width, static_cast<int>(r.xMax()));
        const int y1 = std::min(img.height, static_cast<int>(r.yMax()));
        int lo = 3 * 255, hi = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = img.at(x, y);
                const int v = p[0] + p[1] + p[2];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        return hi > lo ? hi - lo : 0;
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
