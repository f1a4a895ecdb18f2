// The free drive's interface drawn by the desktop renderer over the real world at 1280 × 720:
// the dashboard under the pause button, the mini map in the top-right corner and the whole map
// with its markers and stars, all inside the window and really painted (no flat boxes).
// With HALVORINE_SHOT_DIR set, the captured frames are written there as PNG files to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/ContentRegistry.h"
#include "desktop/WorldShot.h"
#include "engine/gui/GuiSystem.h"
#include "engine/sdl/DesktopFixture.h"
#include "game/core/Config.h"
#include "game/flow/MyGame.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/ui/MapGui.h"
#include "game/ui/ToolBoard.h"

namespace hv::test {
namespace {

using game::Config;

class DriveHudShot : public WorldShotTest<1280, 720> {
protected:
    void configure(DesktopOptions& o) override {
        WorldShotTest::configure(o);
        // Best ratings the whole map shows: three stars for mission 1, one for mission 4.
        engine().prefs().setInt("mission_1", 3);
        engine().prefs().setInt("mission_4", 1);
        engine().prefs().setFloat("fuel", 0.6f);
        engine().prefs().setFloat("distancekm", 12.34f);
    }

    /// Opens the world and drives forward for `seconds` once the player has control.
    void enterWorldAndDrive(float seconds) {
        enterWorld();
        if (IsSkipped() || HasFatalFailure()) return;
        key(SDLK_UP, true);
        ASSERT_NO_FATAL_FAILURE(run(seconds));
        key(SDLK_UP, false);
        ASSERT_NO_FATAL_FAILURE(frames(1));
        map_ = GameObject::find("MapButton")->getComponent<game::MapGui>();
        tool_ = GameObject::find("Dashboard")->getComponent<game::ToolBoard>();
        ASSERT_NE(map_, nullptr);
        ASSERT_NE(tool_, nullptr);
    }

    Image capture(const char* name) {
        Image img = backend().capture();
        if (const char* dir = std::getenv("HALVORINE_SHOT_DIR"))
            writePng(std::string(dir) + "/" + name + ".png", img);
        return img;
    }

    /// The average colour of `r` in `img`, channels 0..255.
    static Color average(const Image& img, const Rect& r) {
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const uint8_t* p = img.at(x, y);
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
                ++n;
            }
        if (n == 0) return Color::clear();
        return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                static_cast<float>(sum[2] / n), 1};
    }

    /// Pixels of `r` in the markers' amber: warm and saturated, unlike grass, roads or water.
    static int amberPixels(const Image& img, const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const uint8_t* p = img.at(x, y);
                n += p[0] > 150 && p[0] > p[2] + 100 && p[1] > p[2] + 30;
            }
        return n;
    }

    /// The largest r + g + b of a pixel of `r`.
    static int brightest(const Image& img, const Rect& r) {
        int best = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                const uint8_t* p = img.at(x, y);
                best = std::max(best, p[0] + p[1] + p[2]);
            }
        return best;
    }

    void expectTextOnScreen(const std::string& text, const Image& img) {
        SCOPED_TRACE(text);
        const GuiDrawCommand* cmd = GuiSystem::current()->findText(text);
        ASSERT_NE(cmd, nullptr) << "not drawn";
        const Rect glyphs{cmd->textPosition.x, cmd->textPosition.y, cmd->textSize.x,
                          cmd->textSize.y};
        ASSERT_GT(glyphs.width, 4.f);
        expectInsideWindow(glyphs, kShotWidth, kShotHeight);
        EXPECT_GT(distinctShades(img, glyphs), 200) << "no glyph pixels in the text's box";
    }

    game::MapGui* map_ = nullptr;
    game::ToolBoard* tool_ = nullptr;
};

TEST_F(DriveHudShot, DashboardAndMiniMapAreDrawnInsideTheWindow) {
    enterWorldAndDrive(3);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Config::Step, Config::stepInGame);
    ASSERT_GT(tool_->carSpeed(), 5.f) << "the car is moving";
    const Image img = capture("dashboard-minimap");
    ASSERT_EQ(img.width, kShotWidth);
    ASSERT_EQ(img.height, kShotHeight);

    // The dashboard: speed and trip texts, the three plates under the pause button.
    const GuiDrawCommand* speed = GuiSystem::current()->findText(" 千米/时");
    ASSERT_NE(speed, nullptr);
    expectTextOnScreen(speed->text, img);
    // The trip as stored (12.34), plus the few metres driven.
    std::string trip;
    for (const GuiText& t : GuiSystem::current()->texts())
        if (t.text.rfind("12.", 0) == 0 && t.text.size() > 4 &&
            t.text.compare(t.text.size() - 7, 7, " 千米") == 0)
            trip = t.text;
    ASSERT_FALSE(trip.empty()) << "no trip line of 12.x km";
    expectTextOnScreen(trip, img);
    for (const Rect& plate : {tool_->rectImgSpeed, tool_->rectTexture, tool_->rectImgDist}) {
        expectInsideWindow(plate, kShotWidth, kShotHeight);
        EXPECT_GT(distinctShades(img, plate), 150);
    }
    // The gauge shows a 60 % tank: a bright coloured fill on the left of its window, the dark
    // empty tank on the right.
    const Rect g = tool_->rectTexture;
    const float fillFrom = g.x + tool_->fillwaterMin, fillTo = g.x + tool_->fillwaterMax;
    const float full = fillFrom + (fillTo - fillFrom) * tool_->FillFuelCL;
    const Rect filled{fillFrom + 2, g.center().y - 1, full - fillFrom - 4, 3};
    const Rect empty{full + 2, g.center().y - 1, fillTo - full - 4, 3};
    const Color a = average(img, filled), b = average(img, empty);
    EXPECT_GT(a.r, a.b + 100) << "warm colours: " << a.r << "," << a.g << "," << a.b;
    EXPECT_GT(a.r + a.g + a.b, b.r + b.g + b.b + 150) << "empty part " << b.r << "," << b.g;

    // The mini map: the map image around the car in the top-right corner.
    const Rect mini = map_->rectMap;
    EXPECT_EQ(map_->Step, game::MapGui::kMiniMap);
    expectInsideWindow(mini, kShotWidth, kShotHeight);
    EXPECT_NEAR(mini.xMax(), kShotWidth, 0.5f);
    EXPECT_EQ(mini.y, 0);
    EXPECT_GT(distinctShades(img, mini), 100) << "roads and fields, not a flat square";
    // The car's arrow at its centre: a white body with a blue stripe.
    EXPECT_GT(brightest(img, map_->rectMiniPlayer), 700);
    const Rect stripe{map_->centerPlayer.x - 1, map_->centerPlayer.y - 1, 2, 2};
    const Color c = average(img, stripe);
    EXPECT_GT(c.b, c.r + 40) << c.r << "," << c.g << "," << c.b;
}

TEST_F(DriveHudShot, WholeMapShowsMarkersNumbersAndStarsInsideTheWindow) {
    enterWorldAndDrive(1);
    if (IsSkipped() || HasFatalFailure()) return;
    // A click on the mini map opens the whole map.
    const Rect mini = map_->rectMap;
    const int x = static_cast<int>(mini.center().x), y = static_cast<int>(mini.center().y);
    pointerAt(x, y);
    click(x, y, true);
    ASSERT_NO_FATAL_FAILURE(frames(1));
    click(x, y, false);
    ASSERT_NO_FATAL_FAILURE(run(0.4f));
    ASSERT_EQ(map_->Step, game::MapGui::kWholeMap);
    const Image img = capture("whole-map");

    const Rect whole = map_->rectMap;
    expectInsideWindow(whole, kShotWidth, kShotHeight);
    EXPECT_NEAR(whole.height, 0.45f * kShotHeight, 0.1f * kShotHeight);
    EXPECT_GT(distinctShades(img, whole), 200);
    ASSERT_EQ(map_->allLevelPositions.size(), 25u);
    const GuiDrawList& list = GuiSystem::current()->drawList();
    int markers = 0, amber = 0, lit = 0, unlit = 0;
    for (const GuiDrawCommand& cmd : list) {
        if (cmd.kind != GuiDrawKind::Texture) continue;
        if (cmd.texture == map_->txtLevel) {
            ++markers;
            expectInsideWindow(cmd.rect, kShotWidth, kShotHeight);
            EXPECT_TRUE(whole.contains(cmd.rect.center()));
            // An amber badge, behind its number (which covers most of a two-digit one).
            amber += amberPixels(img, cmd.rect) >= 3;
        } else if (cmd.texture == map_->txtStarOn || cmd.texture == map_->txtStarOff) {
            (cmd.texture == map_->txtStarOn ? lit : unlit)++;
            expectInsideWindow(cmd.rect, kShotWidth, kShotHeight);
        }
    }
    EXPECT_EQ(markers, 25);
    EXPECT_GE(amber, 20) << "badges seen around their numbers";
    EXPECT_EQ(lit, 3 + 1) << "mission 1 has three stars, mission 4 one";
    EXPECT_EQ(unlit, 75 - 4);
    // Every marker's number is written on it.
    for (const game::MapMarker& m : map_->allLevelPositions)
        EXPECT_NE(GuiSystem::current()->findText(std::to_string(m.nbMission)), nullptr);

    // A second click closes it again.
    click(x, y, true);
    ASSERT_NO_FATAL_FAILURE(frames(1));
    click(x, y, false);
    ASSERT_NO_FATAL_FAILURE(run(0.4f));
    EXPECT_EQ(map_->Step, game::MapGui::kMiniMap);
}

}  // namespace
}  // namespace hv::test
