// The store link travels to the desktop's opener as one argument of an argument vector; no shell
// ever reads it. No browser is started here: the opener is looked up in folders the test makes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "game/menu/StoreLink.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

TEST(StoreLink, StoreUrlOfTheBundle) {
    EXPECT_EQ(StoreLink::storeUrl("com.vostik.Halvorine"),
              "market://details?id=com.vostik.Halvorine");
}

TEST(StoreLink, LinkIsOneArgumentWhateverItHolds) {
    for (const std::string url :
         {"market://details?id=com.vostik.Halvorine", "https://example.org/a b", "x; rm -rf ~",
          "$(touch /tmp/owned)", "`id` && echo \"quoted\" 'single' | cat > f", "--help", ""}) {
        SCOPED_TRACE(url);
        const std::vector<std::string> argv = StoreLink::openerArgv(url);
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_EQ(argv[0], "xdg-open");
        EXPECT_EQ(argv[1], url) << "passed through untouched";
    }
}

class OpenerSearch : public ::testing::Test {
protected:
    std::string program(const std::string& folder, const std::string& name, bool executable) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "#!/bin/sh\nexit 0\n";
        chmod(path.c_str(), executable ? 0755 : 0644);
        return path;
    }
    hv::test::TempDir a, b;
};

TEST_F(OpenerSearch, FindsTheFirstExecutableAlongThePath) {
    const std::string first = a.path().string(), second = b.path().string();
    program(first, "xdg-open", false);  // not executable: skipped
    const std::string found = program(second, "xdg-open", true);
    EXPECT_EQ(StoreLink::findProgram("xdg-open", first + ":" + second), found);
    EXPECT_EQ(StoreLink::findProgram("xdg-open", first), "");
    EXPECT_EQ(StoreLink::findProgram("xdg-open", ""), "") << "an empty PATH names no folder";
    EXPECT_EQ(StoreLink::findProgram("", second), "");
    EXPECT_EQ(StoreLink::findProgram(found, ""), found) << "a path is taken as it is";
}

// A stand-in opener writes down the arguments it got; a shell reading the link would instead
// run the command hidden in it and leave the marker file.
TEST_F(OpenerSearch, OpenerGetsTheLinkAsItsOnlyArgument) {
    const std::string out = a.file("args.txt"), marker = a.file("marker");
    {
        std::ofstream script(b.file("xdg-open"));
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$HV_OPENER_OUT.tmp\"\n"
               << "mv \"$HV_OPENER_OUT.tmp\" \"$HV_OPENER_OUT\"\n";
    }
    chmod(b.file("xdg-open").c_str(), 0755);
    const char* saved = std::getenv("PATH");
    const std::string keep = saved ? saved : "";
    setenv("PATH", (b.path().string() + ":/bin:/usr/bin").c_str(), 1);
    setenv("HV_OPENER_OUT", out.c_str(), 1);
    const std::string url = "market://details?id=x y; touch " + marker;
    const bool started = StoreLink::open(url);
    setenv("PATH", keep.c_str(), 1);
    ASSERT_TRUE(started);

    // The opener runs on its own; wait for its note (the game itself never waits).
    for (int i = 0; i < 500 && !std::ifstream(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    ASSERT_TRUE(in) << "the opener never ran";
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::ifstream(marker)) << "no shell read the link";
    unsetenv("HV_OPENER_OUT");
}

TEST_F(OpenerSearch, WithoutAnOpenerOpeningFailsQuietly) {
    const char* saved = std::getenv("PATH");
    const std::string keep = saved ? saved : "";
    setenv("PATH", a.path().c_str(), 1);
    EXPECT_FALSE(StoreLink::open(StoreLink::storeUrl("com.vostik.Halvorine")));
    setenv("PATH", keep.c_str(), 1);
}

}  // namespace
}  // namespace game
