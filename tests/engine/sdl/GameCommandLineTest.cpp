// The game executable's command line: bad arguments, no display, a capture run. The program is
// looked up next to this test program (both live in the build folder's root).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"

namespace hv::test {
namespace {

namespace fs = std::filesystem;

std::string gamePath() {
    return hv::test::desktopGame().string();
}

struct Outcome {
    int code = -1;
    std::string err;
};

Outcome run(const std::string& args, const std::string& envPrefix = {}) {
    TempDir dir;
    const std::string errFile = dir.file("err.txt");
    // In the sanitizer build the game's own exit-time leak check would report the system
    // libraries' caches; the exit code is what these tests read.
    const std::string cmd = "env " + envPrefix + " ASAN_OPTIONS=detect_leaks=0 '" + gamePath() +
                            "' " + args + " >/dev/null 2>'" + errFile + "'";
    int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

class GameCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (gamePath().empty()) GTEST_SKIP() << "the game is not built next to the tests";
    }
};

TEST_F(GameCommandLine, BadArgumentsGiveOneLineAndExitTwo) {
    const char* bad[] = {"--resolution 12", "--vsync sometimes",   "--frames 0",
                         "--seed -1",       "--scene NoSuchScene", "stray",
                         "--scene",         "--nonsense"};
    for (const char* args : bad) {
        Outcome r = run(args, "ALSOFT_DRIVERS=null");
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err.rfind("halvorine: ", 0), 0u) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

TEST_F(GameCommandLine, WithoutADisplayPointsToTheHeadlessRunner) {
    Outcome r = run("--frames 1", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "halvorine: no display available; use halvorine-sim (headless) instead\n");
}

TEST_F(GameCommandLine, CaptureRunWritesThePictureAndExitsZero) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    TempDir dir;
    const std::string shot = dir.file("demo.png");
    Outcome r = run("--scene Demo --resolution 320x200 --vsync off --frames 3 --prefs '" +
                        dir.file("prefs.txt") + "' --screenshot '" + shot + "'",
                    "ALSOFT_DRIVERS=null");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(shot));
    // PNG signature, then the IHDR chunk's width and height (big-endian).
    std::ifstream png(shot, std::ios::binary);
    unsigned char h[24] = {};
    png.read(reinterpret_cast<char*>(h), sizeof h);
    EXPECT_EQ(h[1], 'P');
    EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 320);
    EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 200);
    EXPECT_TRUE(fs::exists(dir.file("prefs.txt"))) << "a clean end saves the preferences";
}

}  // namespace
}  // namespace hv::test
