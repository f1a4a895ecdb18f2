// Where the store lives when nobody names a file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace hv {
namespace {

/// Sets or unsets one environment variable for a scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string before the change, because setenv() may invalidate
        // the pointer getenv() returned. A variable that was not set leaves old_ empty, which
        // differs from one set to "", so the destructor knows whether to set or unset.
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    // nullopt removes the variable for the row, while "" sets it to nothing. Both rows expect the
    // path under HOME.
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheEnvironment) {
    const auto& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    // Declared second, so HOME is put back first, and both are put back after the expectation has
    // run.
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::defaultPath("quarry"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, DefaultPath,
    testing::Values(PathCase{"xdg", "/data", "/home/li", "/data/quarry/prefs.txt"},
                    PathCase{"xdg_trailing_slash", "/data/", "/home/li", "/data/quarry/prefs.txt"},
                    PathCase{"xdg_unset", std::nullopt, "/home/li",
                             "/home/li/.local/share/quarry/prefs.txt"},
                    PathCase{"xdg_empty", "", "/home/li", "/home/li/.local/share/quarry/prefs.txt"},
                    PathCase{"xdg_relative_ignored", "data", "/home/li",
                             "/home/li/.local/share/quarry/prefs.txt"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerPrefsPath, ConstructorKeepsThePathAndTouchesNothing) {
    const std::string path = testing::TempDir() + "hv_prefs_never_created/prefs.txt";
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.path(), path);
    EXPECT_EQ(prefs.size(), 0u);
    // Looks for the folder rather than the file, so merely creating the parent would fail the test
    // too.
    EXPECT_NE(::access((testing::TempDir() + "hv_prefs_never_created").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace hv
