/*
 * Runs the built desktop game as a separate process, has it save a picture of the spawn view, and
 * judges that picture by counting pixels of rough colour classes. It skips itself without a game
 * binary or display.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

TEST(WorldScreenshot, TheViewFromTheSpawnShowsSkyRoadAndLand) {
    const auto game = hv::test::desktopGame();
    if (game.empty()) GTEST_SKIP() << "the desktop game is not built next to this test";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
    hv::test::TempDir dir;
    const std::string shot = dir.file("spawn.png");
    // Settings and output go into the temporary directory, so the run leaves the user's
    // preferences alone, and the null sound driver removes the need for an audio device.
    const std::string cmd = "ALSOFT_DRIVERS=null '" + game.string() +
                            "' --scene FreeFlight --resolution 320x180 --vsync off --frames 40"
                            " --prefs '" +
                            dir.file("prefs.txt") + "' --screenshot '" + shot + "' > '" +
                            dir.file("log.txt") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto img = hv::Texture::fromFile(shot);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), 320);
    int sky = 0, grey = 0, green = 0;
    const hv::Color first = img->getPixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            const hv::Color c = img->getPixel(x, y);
            // Stays true only while every pixel equals the first, which is how a blank frame would
            // look.
            uniform &= c == first;
            if (c.b > c.r + 0.15f && c.b > c.g) ++sky;
            // The brightness limits keep near-black and pale grey pixels from counting as asphalt.
            if (std::fabs(c.r - c.g) < 0.04f && std::fabs(c.g - c.b) < 0.05f && c.r > 0.15f &&
                c.r < 0.5f)
                ++grey;
            if (c.g > c.r + 0.05f && c.g > c.b + 0.1f) ++green;
        }
    EXPECT_FALSE(uniform);
    const int all = img->width() * img->height();
    // At 320 by 180 there are 57600 pixels, so each class needs more than 2880.
    EXPECT_GT(sky, all / 20) << "sky";
    EXPECT_GT(grey, all / 20) << "asphalt";
    EXPECT_GT(green, all / 20) << "grass";
}

}  // namespace
