#pragma once

#include <array>
#include <cfloat>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace hv {
class PlayerPrefs;
}

namespace game {

/// A fixed preference key of int kind with the value a read falls back to and the range of
/// meaningful values: a read clamps into it and a write never leaves it, so a hand-edited or
/// damaged store cannot push a number the game adds or subtracts past what it can hold.
struct IntPref {
    const char* key;
    int def;
    int lo = INT_MIN;
    int hi = INT_MAX;
};
/// A fixed preference key of float kind with its read default and range. A value that is not
/// finite reads (and is written) as the default; a finite one is clamped into the range.
struct FloatPref {
    const char* key;
    float def;
    float lo = -FLT_MAX;
    float hi = FLT_MAX;
};
/// A fixed preference key of string kind with its read default.
struct StringPref {
    const char* key;
    const char* def;
};

/// Every preference key the game itself uses, with its kind and read default. A missing key is
/// always expressed through the default; the store has no presence test in game code.
struct PrefKeys {
    PrefKeys() = delete;

    /// The most stars the game can ever hand out: three for each of the 25 missions' best
    /// ratings and three for each of the ten star groups of the world. The balance never exceeds
    /// it, since the garage only spends.
    static constexpr int maxStars = 3 * 25 + 3 * 10;
    /// Cars of the garage, numbered from 1.
    static constexpr int carCount = 9;
    /// Half of the side of the square a saved position must lie in, and the band of heights.
    static constexpr float worldHalf = 1500;
    static constexpr float lowestY = -100, highestY = 1000;

    static constexpr IntPref stars{"stars", 0, 0, maxStars};
    static constexpr IntPref car{"car", 1, 1, carCount};
    // 0.4862745 = 124/255: a fresh installation paints the car dark red (124, 0, 0).
    static constexpr FloatPref colorR{"color-r", 0.4862745f, 0, 1};
    static constexpr FloatPref colorG{"color-g", 0, 0, 1};
    static constexpr FloatPref colorB{"color-b", 0, 0, 1};
    // A top speed or a trip beyond these is a damaged value, not a record.
    static constexpr FloatPref maxspeed{"maxspeed", 0, 0, 1000};
    static constexpr FloatPref distancekm{"distancekm", 0, 0, 1e7f};
    static constexpr FloatPref lastposX{"lastposX", 267, -worldHalf, worldHalf};
    static constexpr FloatPref lastposY{"lastposY", 38, lowestY, highestY};
    static constexpr FloatPref lastposZ{"lastposZ", 1202, -worldHalf, worldHalf};
    static constexpr FloatPref fuel{"fuel", 1, 0, 1};
    static constexpr IntPref lowfps{"lowfps", 0};
    static constexpr IntPref forcelowfps{"forcelowfps", 0};
    static constexpr IntPref lefthand{"lefthand", 0};
    static constexpr IntPref nosda{"nosda", 0};
    static constexpr IntPref pad{"pad", 1, 0, 2};
    static constexpr IntPref quality{"quality", 1, -1, 1};
    static constexpr IntPref muteall{"muteall", 0};
    static constexpr IntPref mutemusic{"mutemusic", 0};
    /// Music while driving (1), off unless the player turns it on in the options.
    static constexpr IntPref drivemusic{"drivemusic", 0};
    static constexpr IntPref pubprovider{"pubprovider", 0};
    static constexpr IntPref findstars{"findstars", 0, 0, 10};
    static constexpr IntPref alreadyRate{"already_rate", 0};
    static constexpr StringPref secfirstlaunch{"secfirstlaunch", "0"};
    static constexpr IntPref launchGarage{"launchGarage", 0, 0, 4};
    static constexpr IntPref iapColor{"iap-color", 1};
    static constexpr IntPref HaveClickHaoPing{"HaveClickHaoPing", 0};

    // Composite keys: a fixed prefix, a decimal number without leading zeros or a car
    // identifier, and for colours a suffix.
    static constexpr int missionDefault = 0;
    static constexpr int missionBest = 3;  ///< a rating is 0 to 3 stars
    static constexpr int starDefault = 0;
    static constexpr int iapDefault = 0;
    /// "mission_" + id: best rating (0 to 3) of that mission, default missionDefault.
    static std::string mission(int id);
    /// "star-" + id: 1 once that star pickup was collected, default starDefault.
    static std::string star(int id);
    /// "iap-" + car id: 1 once that car is unlocked, default iapDefault.
    static std::string iap(std::string_view carId);
    /// "color-" + car id + "-r" (and -g, -b): remembered paint of one car; the read default is
    /// that car's own default colour component.
    static std::string carColorR(std::string_view carId);
    static std::string carColorG(std::string_view carId);
    static std::string carColorB(std::string_view carId);

    /// One fixed key of the table: name, kind ("int", "float" or "string") and read default as
    /// text (shortest decimal for numbers).
    struct Entry {
        std::string_view key;
        std::string_view kind;
        std::string def;
    };
    /// The fixed keys above, in table order.
    static std::array<Entry, 27> all();
};

/// Reads a fixed key, falling back to its default, clamped into the key's range.
int readPref(const hv::PlayerPrefs& prefs, const IntPref& k);
float readPref(const hv::PlayerPrefs& prefs, const FloatPref& k);
std::string readPref(const hv::PlayerPrefs& prefs, const StringPref& k);
/// Writes a fixed key in memory, clamped into its range; the caller asks the store to save.
void writePref(hv::PlayerPrefs& prefs, const IntPref& k, int v);
void writePref(hv::PlayerPrefs& prefs, const FloatPref& k, float v);
void writePref(hv::PlayerPrefs& prefs, const StringPref& k, const std::string& v);

/// The value `v` brought into the key's range (the default for a float that is not finite).
int clampPref(const IntPref& k, int v);
float clampPref(const FloatPref& k, float v);

/// "mission_" + id, read as a rating of 0 to 3 stars.
int readMissionRating(const hv::PlayerPrefs& prefs, int id);
/// Stores a rating of 0 to 3 stars under "mission_" + id.
void writeMissionRating(hv::PlayerPrefs& prefs, int id, int rating);
/// The remembered paint of one car, each component 0 to 1 (a component that is not finite reads
/// as that of `def`); alpha 1.
hv::Color readCarColor(const hv::PlayerPrefs& prefs, std::string_view carId, hv::Color def);
/// Stores the paint of one car, each component clamped to 0..1.
void writeCarColor(hv::PlayerPrefs& prefs, std::string_view carId, hv::Color c);
/// "lastposX/Y/Z": the saved position when all three are finite and inside the world's square
/// and height band, else nothing: a half-valid position would put the car somewhere it never
/// was.
std::optional<hv::Vector3> readLastPos(const hv::PlayerPrefs& prefs);
/// Where a car starts without a saved position: (267, 38, 1202), the keys' defaults.
hv::Vector3 defaultLastPos();
/// Stores the position, unless it is not finite or outside the world (then nothing is written).
void writeLastPos(hv::PlayerPrefs& prefs, const hv::Vector3& p);

}  // namespace game
