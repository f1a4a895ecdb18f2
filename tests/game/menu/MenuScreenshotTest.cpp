// The menu and the garage drawn for real by the desktop game under a display (Xvfb in CI) and
// read back from its screenshots.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        game = hv::test::desktopGame();
        if (game.empty()) GTEST_SKIP() << "the desktop game is not built next to this test";
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
    }
    /// A picture of `scene` after 40 frames at 640 × 360 on a fresh install.
    std::shared_ptr<hv::Texture> shoot(const std::string& scene) {
        const std::string shot = dir.file(scene + ".png");
        const std::string cmd = "ALSOFT_DRIVERS=null '" + game.string() + "' --scene " + scene +
                                " --resolution 640x360 --vsync off --frames 40 --prefs '" +
                                dir.file(scene + "-prefs.txt") + "' --screenshot '" + shot +
                                "' > '" + dir.file(scene + "-log.txt") + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        auto img = hv::Texture::fromFile(shot);
        EXPECT_TRUE(img);
        if (img) {
            EXPECT_EQ(img->width(), 640);
            EXPECT_EQ(img->height(), 360);
        }
        return img;
    }
    /// Share of the pixels in the block (x0, y0)–(x1, y1), counted from the top-left, for which
    /// `test` holds.
    template <class Test>
    static float share(const hv::Texture& img, int x0, int y0, int x1, int y1, Test test) {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                if (test(img.getPixel(x, img.height() - 1 - y))) ++hits;
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
    }
    std::filesystem::path game;
    hv::test::TempDir dir;
};

TEST_F(Screenshot, TitleScreenShowsThePlayButtonAndThePatrolCarOnItsTable) {
    auto img = shoot("Menu");
    ASSERT_TRUE(img);
    // The play button: the green block at the top of the right-hand column.
    const auto green = [](hv::Color c) {
        return c.g > 0.45f && c.g > c.r + 0.2f && c.g > c.b + 0.15f;
    };
    EXPECT_GT(share(*img, 480, 70, 615, 105, green), 0.6f);
    // The patrol car in its dark red paint, in the middle of the screen.
    const auto paint = [](hv::Color c) {
        return c.r > 0.25f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
    };
    EXPECT_GT(share(*img, 160, 80, 470, 260, paint), 0.03f);
    // The privacy row's tick is green on the box.
    EXPECT_GT(share(*img, 150, 260, 470, 300, green), 0.002f);
}

TEST_F(Screenshot, GarageShowsThePaintPickerInTheTopRightCorner) {
    auto img = shoot("Garage");
    ASSERT_TRUE(img);
    // The picker: 64 pixels (a tenth of the width) 12.8 pixels in from the corner.
    std::set<int> hues;
    for (int y = 20; y < 70; ++y)
        for (int x = 570; x < 620; ++x) {
            const hv::Color c = img->getPixel(x, img->height() - 1 - y);
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (hi - lo < 0.3f) continue;  // grey or white: no hue
            float h = 0;
            if (hi == c.r)
                h = std::fmod((c.g - c.b) / (hi - lo) + 6.f, 6.f);
            else if (hi == c.g)
                h = (c.b - c.r) / (hi - lo) + 2;
            else
                h = (c.r - c.g) / (hi - lo) + 4;
            hues.insert(static_cast<int>(h));
        }
    EXPECT_EQ(hues.size(), 6u) << "every sixth of the colour circle";
}

}  // namespace
