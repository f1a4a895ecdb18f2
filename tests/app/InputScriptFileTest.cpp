// Input scripts come from files the runner is pointed at: only a regular file of bounded size is
// read, a line has a bounded length, and an error quotes at most a few dozen bytes of a token.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/runner/InputScript.h"
#include "app/runner/Quoted.h"
#include "support/EngineFixture.h"

namespace hv::sim {
namespace {

class InputScriptFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string loadError(const std::string& path) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.load(path, err)) << path;
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line";
        EXPECT_LT(err.size(), 300u) << err.substr(0, 300);
        return err;
    }
    test::TempDir dir;
};

TEST_F(InputScriptFile, ReadsARegularFile) {
    InputScript s;
    std::string err;
    EXPECT_TRUE(s.load(write("ok.txt", "0.5 key Escape press\n1 axis Vertical 1\n"), err)) << err;
}

TEST_F(InputScriptFile, RefusesWhatIsNotARegularFileOfBoundedSize) {
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir.file("big.txt");
    { std::ofstream(big) << "0 key A down\n"; }
    // Sparse: past the limit without writing 16 MiB.
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(InputScript::kMaxBytes) + 1), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {dir.path().string(), "not a regular file"},  // a folder is no empty script
        {fifo, "not a regular file"},                 // would block until a writer comes
        {"/dev/zero", "not a regular file"},          // would never end
        {big, "larger than"},
        {dir.file("missing.txt"), "no such file"},
    };
    for (const auto& c : cases) {
        const std::string err = loadError(c.path);
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
}

TEST_F(InputScriptFile, RefusesAnOverlongLineAndCutsLongTokensInErrors) {
    EXPECT_NE(
        loadError(write("long.txt",
                        "0 key A down\n" + std::string(InputScript::kMaxLineBytes + 1, ' ') + "\n"))
            .find("line 2: longer than"),
        std::string::npos);
    const std::string token(3000, 'K');
    const std::string err = loadError(write("token.txt", "1 key " + token + " down\n"));
    EXPECT_NE(err.find("unknown key 'KKKK"), std::string::npos) << err.substr(0, 200);
    EXPECT_NE(err.find("(3000 bytes)"), std::string::npos) << err.substr(0, 200);
}

TEST(QuoteToken, CutsLongTokensAtACharacterBoundary) {
    EXPECT_EQ(quoteToken("Escape"), "'Escape'");
    const std::string chinese = "警察警察警察警察警察警察警察警察警察";  // 18 characters, 54 bytes
    EXPECT_EQ(quoteToken(chinese), "'" + chinese.substr(0, 39) + "...' (54 bytes)");
}

}  // namespace
}  // namespace hv::sim
