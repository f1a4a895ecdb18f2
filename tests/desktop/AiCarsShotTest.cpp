#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "autoplay/MissionAutoplay.h"
#include "content/ContentRegistry.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/gui/GuiSystem.h"
#include "engine/sdl/DesktopFixture.h"
#include "game/core/Config.h"

namespace hv::test {
namespace {

using game::Config;

constexpr float kFrame = 1.f / 30.f;
constexpr float kLongFrame = 0.1f;

// The race of mission 6 drawn by the desktop renderer a few seconds after the start: the three
// rivals in their team colours must be on screen ahead of the player's car.
class AiCarsShot : public DesktopTest {
protected:
    void configure(DesktopOptions& o) override {
        o.width = 400;
        o.height = 225;
        o.debug = false;
        Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        Config::resetForTests();
    }
    /// Plays mission `id` with the autopilot until `seconds` after its go button. Only the
    /// last frames are drawn: the picture is of them.
    void playFor(int id, float seconds) {
        autoplay::AutoplayOptions o;
        o.mission = id;
        auto& run = autoplay::MissionAutoplay::install(engine(), o);
        ASSERT_TRUE(engine().loadSceneNow("FreeFlight"));
        // Long frames up to the go button (each one is drawn): the approach is slow.
        for (int i = 0; i < 600; ++i) {
            run.beforeFrame(engine());
            engine().frame(kLongFrame);
            if (std::string(run.phase()) == "driving" && Config::Step == Config::stepInGame) break;
        }
        ASSERT_EQ(Config::Step, Config::stepInGame);
        for (float t = 0; t < seconds; t += kFrame) {
            run.beforeFrame(engine());
            if (seconds - t > kDrawn * kFrame)
                engine().frame(kFrame);
            else
                ASSERT_TRUE(app().step(kFrame));
        }
    }
    static constexpr int kDrawn = 3;
    void keep(const Image& img, const std::string& name) {
        if (const char* dir = std::getenv("HALVORINE_SHOTS"))
            writePng(std::string(dir) + "/" + name, img);
    }
};

TEST_F(AiCarsShot, TheRivalsRaceInTheirTeamColours) {
    ASSERT_NO_FATAL_FAILURE(playFor(6, 1.2f));
    const Image img = backend().capture();
    keep(img, "race.png");
    int orange = 0, teal = 0, yellow = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            // By hue: the rivals' paints, whatever the light on them.
            if (r > 140 && r > g + 50 && g > b + 30) ++orange;
            if (g > r + 40 && b > r + 40 && std::abs(g - b) < 50) ++teal;
            if (r > 170 && g > 140 && std::abs(r - g) < 50 && b < 60) ++yellow;
        }
    EXPECT_GT(orange, 12);
    EXPECT_GT(teal, 12);
    EXPECT_GT(yellow, 12);
}

}  // namespace
}  // namespace hv::test
