#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Players' progress is on disk in stores that begin with this line: the game must go on
// reading them, whatever its store's format name is spelt as in code.
TEST(GamePrefsFormat, KeepsTheHeaderOfTheStoresPlayersHave) {
    std::string dir = testing::TempDir() + "hv_game_prefs_XXXXXX";
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/prefs.txt";
    {
        hv::PlayerPrefs prefs(path, content::kPrefsFormat);
        prefs.setInt("level", 3);
        ASSERT_TRUE(prefs.save());
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "halvorine-prefs 1\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
