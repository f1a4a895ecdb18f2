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
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    std::optional<std::string> prefs;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheEnvironment) {
    const auto& c = GetParam();
    ScopedEnv prefs("HALVORINE_PREFS", c.prefs);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::defaultPath(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, DefaultPath,
    testing::Values(
        PathCase{"override_wins", "/tmp/t/p.txt", "/data", "/home/li", "/tmp/t/p.txt"},
        PathCase{"override_relative_kept", "prefs-test.txt", "/data", "/home/li", "prefs-test.txt"},
        PathCase{"empty_override_ignored", "", "/data", "/home/li", "/data/halvorine/prefs.txt"},
        PathCase{"xdg", std::nullopt, "/data", "/home/li", "/data/halvorine/prefs.txt"},
        PathCase{"xdg_trailing_slash", std::nullopt, "/data/", "/home/li",
                 "/data/halvorine/prefs.txt"},
        PathCase{"xdg_unset", std::nullopt, std::nullopt, "/home/li",
                 "/home/li/.local/share/halvorine/prefs.txt"},
        PathCase{"xdg_empty", std::nullopt, "", "/home/li",
                 "/home/li/.local/share/halvorine/prefs.txt"},
        PathCase{"xdg_relative_ignored", std::nullopt, "data", "/home/li",
                 "/home/li/.local/share/halvorine/prefs.txt"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerPrefsPath, ConstructorKeepsThePathAndTouchesNothing) {
    const std::string path = testing::TempDir() + "hv_prefs_never_created/prefs.txt";
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.path(), path);
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_NE(::access((testing::TempDir() + "hv_prefs_never_created").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace hv
