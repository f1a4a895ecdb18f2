#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

TEST(PrefKeys, FixedKeysWithKindAndReadDefault) {
    struct Expected {
        const char* key;
        const char* kind;
        const char* def;
    };
    const std::vector<Expected> expected = {
        {"stars", "int", "0"},
        {"car", "int", "1"},
        {"color-r", "float", "0.4862745"},
        {"color-g", "float", "0"},
        {"color-b", "float", "0"},
        {"maxspeed", "float", "0"},
        {"distancekm", "float", "0"},
        {"lastposX", "float", "267"},
        {"lastposY", "float", "38"},
        {"lastposZ", "float", "1202"},
        {"fuel", "float", "1"},
        {"lowfps", "int", "0"},
        {"forcelowfps", "int", "0"},
        {"lefthand", "int", "0"},
        {"nosda", "int", "0"},
        {"pad", "int", "1"},
        {"quality", "int", "1"},
        {"muteall", "int", "0"},
        {"mutemusic", "int", "0"},
        {"pubprovider", "int", "0"},
        {"findstars", "int", "0"},
        {"already_rate", "int", "0"},
        {"secfirstlaunch", "string", "0"},
        {"launchGarage", "int", "0"},
        {"iap-color", "int", "1"},
        {"HaveClickHaoPing", "int", "0"},
    };
    const auto all = PrefKeys::all();
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(all[i].key, expected[i].key) << "#" << i;
        EXPECT_EQ(all[i].kind, expected[i].kind) << expected[i].key;
        EXPECT_EQ(all[i].def, expected[i].def) << expected[i].key;
    }
}

TEST(PrefKeys, CompositeKeysConcatenatePrefixNumberOrCarIdAndSuffix) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {PrefKeys::mission(1), "mission_1"},
        {PrefKeys::mission(25), "mission_25"},
        {PrefKeys::star(0), "star-0"},
        {PrefKeys::star(107), "star-107"},
        {PrefKeys::iap("car9"), "iap-car9"},
        {PrefKeys::carColorR("car3"), "color-car3-r"},
        {PrefKeys::carColorG("car3"), "color-car3-g"},
        {PrefKeys::carColorB("car3"), "color-car3-b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(PrefKeys::missionDefault, 0);
    EXPECT_EQ(PrefKeys::starDefault, 0);
    EXPECT_EQ(PrefKeys::iapDefault, 0);
}

class PrefKeysStore : public ::testing::Test {
protected:
    // Never loaded or saved: the store stays in memory.
    hv::PlayerPrefs prefs{
        (std::filesystem::temp_directory_path() / "hv-prefkeys-unused.txt").string()};
};

TEST_F(PrefKeysStore, FreshInstallationReadsTheDefaults) {
    // Car 1 painted (124, 0, 0), button controls, high quality, sound on, right-hand layout,
    // full fuel, the car at (267, 38, 1202).
    EXPECT_EQ(readPref(prefs, PrefKeys::stars), 0);
    EXPECT_EQ(readPref(prefs, PrefKeys::car), 1);
    EXPECT_FLOAT_EQ(readPref(prefs, PrefKeys::colorR) * 255.0f, 124.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::colorG), 0.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::colorB), 0.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::pad), 1);
    EXPECT_EQ(readPref(prefs, PrefKeys::quality), 1);
    EXPECT_EQ(readPref(prefs, PrefKeys::muteall), 0);
    EXPECT_EQ(readPref(prefs, PrefKeys::lefthand), 0);
    EXPECT_EQ(readPref(prefs, PrefKeys::fuel), 1.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::lastposX), 267.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::lastposY), 38.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::lastposZ), 1202.0f);
    EXPECT_EQ(readPref(prefs, PrefKeys::secfirstlaunch), "0");
    EXPECT_EQ(readPref(prefs, PrefKeys::iapColor), 1);
}

TEST_F(PrefKeysStore, WrittenValuesReadBackUnderTheExactKey) {
    writePref(prefs, PrefKeys::stars, 17);
    writePref(prefs, PrefKeys::distancekm, 12.25f);
    writePref(prefs, PrefKeys::secfirstlaunch, "442368000");
    EXPECT_EQ(readPref(prefs, PrefKeys::stars), 17);
    EXPECT_EQ(prefs.getInt("stars", -1), 17);
    EXPECT_EQ(readPref(prefs, PrefKeys::distancekm), 12.25f);
    EXPECT_EQ(prefs.getString("secfirstlaunch", ""), "442368000");
    // Keys are case-sensitive: the mixed-case keys are not their lower-case look-alikes.
    writePref(prefs, PrefKeys::launchGarage, 3);
    EXPECT_EQ(prefs.getInt("launchgarage", -1), -1);
}

}  // namespace
}  // namespace game
