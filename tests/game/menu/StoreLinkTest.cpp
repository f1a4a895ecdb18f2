// The store link travels to the desktop's opener as one argument of an argument vector; no shell
// ever reads it. No browser is started here: the opener is looked up in folders the test makes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    /// Opens `url` with a stand-in opener in folder b whose shell `command` writes its note to
    /// `out` (through a temp file, so the note appears whole).
    bool openWith(const std::string& command, const std::string& out, const std::string& url) {
        {
            std::ofstream script(b.file("xdg-open"));
            script << "#!/bin/sh\n"
                   << command << " > \"$HV_OPENER_OUT.tmp\"\n"
                   << "mv \"$HV_OPENER_OUT.tmp\" \"$HV_OPENER_OUT\"\n";
        }
        chmod(b.file("xdg-open").c_str(), 0755);
        const char* saved = std::getenv("PATH");
        const std::string keep = saved ? saved : "";
        setenv("PATH", (b.path().string() + ":/bin:/usr/bin").c_str(), 1);
        setenv("HV_OPENER_OUT", out.c_str(), 1);
        const bool started = StoreLink::open(url);
        setenv("PATH", keep.c_str(), 1);
        unsetenv("HV_OPENER_OUT");
        return started;
    }
    /// The opener's note once it is there ("" if it never comes); the game itself never waits.
    static std::string note(const std::string& out) {
        for (int i = 0; i < 500 && !std::ifstream(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), {}};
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

TEST_F(OpenerSearch, OnlyAbsoluteFoldersOfThePathAreSearched) {
    // An opener planted in the folder the game was started from is never found through PATH.
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(a.path());
    program(a.path().string(), "xdg-open", true);
    std::filesystem::create_directory(a.path() / "bin");
    program((a.path() / "bin").string(), "xdg-open", true);
    const std::string second = b.path().string();
    for (const std::string& path : {std::string(""), std::string(":"), std::string("."),
                                    std::string("bin"), std::string("./bin"), ":" + second}) {
        SCOPED_TRACE("PATH=" + path);
        const std::string found = StoreLink::findProgram("xdg-open", path);
        EXPECT_TRUE(found.empty() || found[0] == '/') << found;
        EXPECT_EQ(found.find(a.path().string()), std::string::npos) << found;
    }
    std::filesystem::current_path(cwd);
}

TEST_F(OpenerSearch, OpenerInheritsNoFileOfTheGame) {
    // Files the game holds open without close-on-exec (fonts, sounds, a library's own).
    std::vector<int> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(
            ::open(a.file("font" + std::to_string(i) + ".ttf").c_str(), O_CREAT | O_RDWR, 0600));
    const std::string out = a.file("fds.txt");
    const bool started = openWith("ls -l /proc/$$/fd", out, "market://details?id=x");
    for (int fd : held)
        ::close(fd);
    ASSERT_TRUE(started);
    const std::string listing = note(out);
    EXPECT_NE(listing, "") << "the opener never ran";
    EXPECT_EQ(listing.find(".ttf"), std::string::npos) << listing;
}

// A stand-in opener writes down the arguments it got; a shell reading the link would instead
// run the command hidden in it and leave the marker file.
TEST_F(OpenerSearch, OpenerGetsTheLinkAsItsOnlyArgument) {
    const std::string out = a.file("args.txt"), marker = a.file("marker");
    const std::string url = "market://details?id=x y; touch " + marker;
    ASSERT_TRUE(openWith("printf '%s\\n' \"$#\" \"$1\"", out, url));
    std::istringstream in(note(out));
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::ifstream(marker)) << "no shell read the link";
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
