#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {
class PlayerPrefs;
}

namespace game {

/// A fixed preference key of int kind with the value a read falls back to.
struct IntPref {
    const char* key;
    int def;
};
/// A fixed preference key of float kind with its read default.
struct FloatPref {
    const char* key;
    float def;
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

    static constexpr IntPref stars{"stars", 0};
    static constexpr IntPref car{"car", 1};
    // 0.4862745 = 124/255: a fresh installation paints the car dark red (124, 0, 0).
    static constexpr FloatPref colorR{"color-r", 0.4862745f};
    static constexpr FloatPref colorG{"color-g", 0};
    static constexpr FloatPref colorB{"color-b", 0};
    static constexpr FloatPref maxspeed{"maxspeed", 0};
    static constexpr FloatPref distancekm{"distancekm", 0};
    static constexpr FloatPref lastposX{"lastposX", 267};
    static constexpr FloatPref lastposY{"lastposY", 38};
    static constexpr FloatPref lastposZ{"lastposZ", 1202};
    static constexpr FloatPref fuel{"fuel", 1};
    static constexpr IntPref lowfps{"lowfps", 0};
    static constexpr IntPref forcelowfps{"forcelowfps", 0};
    static constexpr IntPref lefthand{"lefthand", 0};
    static constexpr IntPref nosda{"nosda", 0};
    static constexpr IntPref pad{"pad", 1};
    static constexpr IntPref quality{"quality", 1};
    static constexpr IntPref muteall{"muteall", 0};
    static constexpr IntPref mutemusic{"mutemusic", 0};
    static constexpr IntPref pubprovider{"pubprovider", 0};
    static constexpr IntPref findstars{"findstars", 0};
    static constexpr IntPref alreadyRate{"already_rate", 0};
    static constexpr StringPref secfirstlaunch{"secfirstlaunch", "0"};
    static constexpr IntPref launchGarage{"launchGarage", 0};
    static constexpr IntPref iapColor{"iap-color", 1};
    static constexpr IntPref HaveClickHaoPing{"HaveClickHaoPing", 0};

    // Composite keys: a fixed prefix, a decimal number without leading zeros or a car
    // identifier, and for colours a suffix.
    static constexpr int missionDefault = 0;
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
    static std::array<Entry, 26> all();
};

/// Reads a fixed key, falling back to its default.
int readPref(const hv::PlayerPrefs& prefs, const IntPref& k);
float readPref(const hv::PlayerPrefs& prefs, const FloatPref& k);
std::string readPref(const hv::PlayerPrefs& prefs, const StringPref& k);
/// Writes a fixed key in memory; the caller asks the store to save.
void writePref(hv::PlayerPrefs& prefs, const IntPref& k, int v);
void writePref(hv::PlayerPrefs& prefs, const FloatPref& k, float v);
void writePref(hv::PlayerPrefs& prefs, const StringPref& k, const std::string& v);

}  // namespace game
