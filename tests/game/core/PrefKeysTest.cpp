/*
 * Guards the saved-data contract: the key names, their kinds and defaults, and the limits applied
 * to stored values. The first tests compare the key definitions with literal texts. The rest use
 * an in-memory store and mix the typed helpers with raw access by key name, so a helper that used
 * a wrong key or skipped a limit on either reading or writing would show. Position, mission rating
 * and car paint have helpers of their own with their own rules for bad values.
 */
#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

// The comparison goes by index, so the order of PrefKeys::all() is part of what is checked: a new
// key must be added here at the same place. Renaming a key would make values saved under the old
// name unreachable.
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
        {"drivemusic", "int", "0"},
        {"pubprovider", "int", "0"},
        {"findstars", "int", "0"},
        {"already_rate", "int", "0"},
        {"secfirstlaunch", "string", "0"},
        {"launchGarage", "int", "0"},
        {"iap-color", "int", "1"},
        {"HaveClickHaoPing", "int", "0"},
    };
    const auto all = PrefKeys::all();
    // A fatal check, because the loop below indexes both lists with the same counter and must not
    // run past the shorter one.
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(all[i].key, expected[i].key) << "#" << i;
        EXPECT_EQ(all[i].kind, expected[i].kind) << expected[i].key;
        EXPECT_EQ(all[i].def, expected[i].def) << expected[i].key;
    }
}

// Separators differ between families: missions use an underscore, stars and the others a hyphen.
// The paint keys put the car id in the middle, so car3 gives color-car3-r.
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

// GoogleTest builds a new fixture object for each test, so each one starts with an empty store and
// sees defaults until it writes something.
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
    // The default is stored as a fraction of 255: 0.4862745 × 255 = 124.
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
    // This fixed key defaults to 1, unlike the composite iap keys, whose default is 0.
    EXPECT_EQ(readPref(prefs, PrefKeys::iapColor), 1);
}

// Values go in through the typed helper and come out by literal name. The fallback −1 differs from
// the written 17, so a value stored under another key could not pass unnoticed.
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
    // Getting the fallback −1 back shows that no entry exists under the lower-case spelling.
    EXPECT_EQ(prefs.getInt("launchgarage", -1), -1);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Numbers outside a key's range move to the nearest bound: car 10 reads as 9 and car 0 as 1.
// Switch keys pass through unchanged, since limiting them to 0 and 1 would turn a stored 2 into
// "exactly 1".
TEST_F(PrefKeysStore, StoredIntsReadInsideTheirMeaningfulRange) {
    const struct {
        IntPref key;
        int stored;
        int read;
    } cases[] = {
        {PrefKeys::stars, INT_MAX, PrefKeys::maxStars},
        {PrefKeys::stars, -2147483646, 0},
        {PrefKeys::stars, 42, 42},
        {PrefKeys::car, INT_MIN, 1},
        {PrefKeys::car, 0, 1},
        {PrefKeys::car, 10, 9},
        {PrefKeys::car, 5, 5},
        {PrefKeys::pad, -1, 0},
        {PrefKeys::pad, 3, 2},
        {PrefKeys::quality, -2, -1},
        {PrefKeys::quality, INT_MAX, 1},
        {PrefKeys::findstars, 11, 10},
        {PrefKeys::launchGarage, INT_MAX, 4},
        {PrefKeys::launchGarage, -3, 0},
        // Switches keep their "non-zero" and "exactly 1" meanings.
        {PrefKeys::muteall, INT_MIN, INT_MIN},
        {PrefKeys::nosda, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key.key) + " = " + std::to_string(c.stored));
        // The raw setter bypasses the limits and plants the bad value as a damaged or edited store
        // would hold it.
        prefs.setInt(c.key.key, c.stored);
        EXPECT_EQ(readPref(prefs, c.key), c.read);
        // The same bad value now goes through the helper, and the raw read below must find the
        // limited one. The limits therefore apply on both sides, not only when reading.
        writePref(prefs, c.key, c.stored);
        EXPECT_EQ(prefs.getInt(c.key.key, -99), c.read) << "written in range";
    }
}

// Non-finite and merely out-of-range values take different paths. Infinity in color-g gives the
// default 0, not the upper bound 1, while a finite 3 in color-b is cut to 1. NaN in fuel gives its
// default 1.
TEST_F(PrefKeysStore, StoredFloatsReadFiniteAndInsideTheirRange) {
    const struct {
        FloatPref key;
        float stored;
        float read;
    } cases[] = {
        {PrefKeys::colorR, kNaN, PrefKeys::colorR.def},
        {PrefKeys::colorG, kInf, 0},
        {PrefKeys::colorB, 3, 1},
        {PrefKeys::colorB, -0.5f, 0},
        {PrefKeys::maxspeed, -kInf, 0},
        {PrefKeys::maxspeed, 1e30f, 1000},
        {PrefKeys::distancekm, kNaN, 0},
        {PrefKeys::distancekm, 12.25f, 12.25f},
        {PrefKeys::fuel, kNaN, 1},
        {PrefKeys::fuel, 5, 1},
        {PrefKeys::fuel, -1, 0},  // "0 or less is full" is the trip panel's own reading
        {PrefKeys::lastposY, -1e9f, PrefKeys::lowestY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key.key) + " = " + std::to_string(c.stored));
        prefs.setFloat(c.key.key, c.stored);
        // NaN never equals anything, itself included, so this comparison also fails if a NaN gets
        // through.
        EXPECT_EQ(readPref(prefs, c.key), c.read);
        writePref(prefs, c.key, c.stored);
        EXPECT_EQ(prefs.getFloat(c.key.key, -99), c.read) << "written in range";
    }
}

// The three coordinates stand or fall together. Limiting each one separately, as readPref does
// with lastposY, could combine into a place the car never was, so one bad coordinate rejects the
// whole position and the caller gets an empty optional.
TEST_F(PrefKeysStore, SavedPositionIsWholeAndInsideTheWorldOrNone) {
    EXPECT_EQ(defaultLastPos(), (hv::Vector3{267, 38, 1202}));
    // An empty optional, the expected result for a rejected position.
    const std::optional<hv::Vector3> none;
    const struct {
        hv::Vector3 stored;
        std::optional<hv::Vector3> read;
    } cases[] = {
        {{100, 20, -300}, hv::Vector3{100, 20, -300}},
        {{kNaN, 20, -300}, none},
        {{100, kInf, -300}, none},
        {{100, 20, -kInf}, none},
        {{1e9f, 20, -300}, none},
        {{100, 20, -1501}, none},
        {{100, -5000, -300}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.x) + " " + std::to_string(c.stored.y) + " " +
                     std::to_string(c.stored.z));
        prefs.setFloat("lastposX", c.stored.x);
        prefs.setFloat("lastposY", c.stored.y);
        prefs.setFloat("lastposZ", c.stored.z);
        EXPECT_EQ(readLastPos(prefs), c.read);
    }
    // Clears what the loop stored; otherwise hasKey below would find the old lastposX and say
    // nothing about the rejected write.
    prefs.deleteAll();
    writeLastPos(prefs, {kNaN, 1, 1});
    EXPECT_FALSE(prefs.hasKey("lastposX")) << "a lost car's pose is never saved";
    writeLastPos(prefs, {10, 11, 12});
    EXPECT_EQ(readLastPos(prefs), (hv::Vector3{10, 11, 12}));
    // With no keys stored the read still succeeds, because each coordinate falls back to its
    // default. An empty result therefore means bad data, not a first launch.
    prefs.deleteAll();
    EXPECT_EQ(readLastPos(prefs), defaultLastPos()) << "the keys' defaults lie in the world";
}

// Ratings are held within 0 to 3 on reading and writing. Paint is repaired one channel at a time,
// unlike the position: a bad channel does not discard the good ones.
TEST_F(PrefKeysStore, CompositeRatingsAndPaintsAreClamped) {
    const struct {
        int stored;
        int read;
    } ratings[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {INT_MAX, 3}};
    for (const auto& r : ratings) {
        prefs.setInt("mission_12", r.stored);
        EXPECT_EQ(readMissionRating(prefs, 12), r.read) << r.stored;
        writeMissionRating(prefs, 12, r.stored);
        EXPECT_EQ(prefs.getInt("mission_12", -9), r.read) << r.stored;
    }
    const hv::Color def{0.1f, 0.2f, 0.3f, 1};
    // No paint is stored for car5 yet, so the caller's colour comes back whole.
    EXPECT_EQ(readCarColor(prefs, "car5", def), def);
    prefs.setFloat("color-car5-r", kNaN);
    prefs.setFloat("color-car5-g", 9);
    prefs.setFloat("color-car5-b", -kInf);
    // Red NaN and blue −infinity take the caller's 0.1 and 0.3, while green 9 is finite and is cut
    // to 1.
    EXPECT_EQ(readCarColor(prefs, "car5", def), (hv::Color{0.1f, 1, 0.3f, 1}));
    // Finite values outside 0 to 1 are cut to the bounds: −1 becomes 0 and 2 becomes 1.
    writeCarColor(prefs, "car5", {-1, 0.5f, 2, 1});
    EXPECT_EQ(readCarColor(prefs, "car5", def), (hv::Color{0, 0.5f, 1, 1}));
}

}  // namespace
}  // namespace game
