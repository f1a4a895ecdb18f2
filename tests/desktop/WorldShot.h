#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "content/ContentRegistry.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Rect.h"
#include "engine/sdl/DesktopFixture.h"
#include "game/core/Config.h"
#include "game/flow/MyGame.h"

namespace hv::test {

/// A desktop window of `W` × `H` with the whole game registered, for pictures of the world.
template <int W, int H>
class WorldShotTest : public DesktopTest {
protected:
    static constexpr int kShotWidth = W;
    static constexpr int kShotHeight = H;
    static constexpr float kFrame = 1.f / 30.f;

    void configure(DesktopOptions& o) override {
        o.width = W;
        o.height = H;
        o.debug = false;
        game::Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        game::Config::resetForTests();
    }

    /// Opens the world and runs until the player has control (the opening delay is over);
    /// skips without a CJK font.
    void enterWorld() {
        GuiSystem* gui = GuiSystem::current();
        if (!gui || !gui->fonts().hasFont()) GTEST_SKIP() << "no CJK font on this machine";
        ASSERT_TRUE(engine().loadSceneNow("FreeFlight"));
        ASSERT_NO_FATAL_FAILURE(run(game::MyGame::kOpeningDelay + 0.3f));
        ASSERT_EQ(game::Config::Step, game::Config::stepInGameButNotReady);
    }

    /// Frames of kFrame for `seconds`.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            ASSERT_TRUE(app().step(kFrame));
    }
};

/// `r` lies inside a window of `width` × `height` pixels.
inline void expectInsideWindow(const Rect& r, int width, int height) {
    EXPECT_GE(r.xMin(), 0.f);
    EXPECT_GE(r.yMin(), 0.f);
    EXPECT_LE(r.xMax(), static_cast<float>(width));
    EXPECT_LE(r.yMax(), static_cast<float>(height));
}

/// How far apart the brightest and darkest pixel of `r` are (0 for a flat fill), as the sum of
/// the three channels.
inline int distinctShades(const Image& img, const Rect& r) {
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

}  // namespace hv::test
