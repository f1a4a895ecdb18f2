#include "game/core/PrefKeys.h"

#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

std::string PrefKeys::mission(int id) {
    return "mission_" + std::to_string(id);
}
std::string PrefKeys::star(int id) {
    return "star-" + std::to_string(id);
}
std::string PrefKeys::iap(std::string_view carId) {
    return "iap-" + std::string(carId);
}
std::string PrefKeys::carColorR(std::string_view carId) {
    return "color-" + std::string(carId) + "-r";
}
std::string PrefKeys::carColorG(std::string_view carId) {
    return "color-" + std::string(carId) + "-g";
}
std::string PrefKeys::carColorB(std::string_view carId) {
    return "color-" + std::string(carId) + "-b";
}

namespace {
PrefKeys::Entry entry(const IntPref& k) {
    return {k.key, "int", hv::JsonWriter::number(k.def)};
}
PrefKeys::Entry entry(const FloatPref& k) {
    return {k.key, "float", hv::JsonWriter::number(k.def)};
}
PrefKeys::Entry entry(const StringPref& k) {
    return {k.key, "string", k.def};
}
}  // namespace

std::array<PrefKeys::Entry, 26> PrefKeys::all() {
    return {entry(stars),          entry(car),
            entry(colorR),         entry(colorG),
            entry(colorB),         entry(maxspeed),
            entry(distancekm),     entry(lastposX),
            entry(lastposY),       entry(lastposZ),
            entry(fuel),           entry(lowfps),
            entry(forcelowfps),    entry(lefthand),
            entry(nosda),          entry(pad),
            entry(quality),        entry(muteall),
            entry(mutemusic),      entry(pubprovider),
            entry(findstars),      entry(alreadyRate),
            entry(secfirstlaunch), entry(launchGarage),
            entry(iapColor),       entry(HaveClickHaoPing)};
}

int readPref(const hv::PlayerPrefs& prefs, const IntPref& k) {
    return prefs.getInt(k.key, k.def);
}
float readPref(const hv::PlayerPrefs& prefs, const FloatPref& k) {
    return prefs.getFloat(k.key, k.def);
}
std::string readPref(const hv::PlayerPrefs& prefs, const StringPref& k) {
    return prefs.getString(k.key, k.def);
}
void writePref(hv::PlayerPrefs& prefs, const IntPref& k, int v) {
    prefs.setInt(k.key, v);
}
void writePref(hv::PlayerPrefs& prefs, const FloatPref& k, float v) {
    prefs.setFloat(k.key, v);
}
void writePref(hv::PlayerPrefs& prefs, const StringPref& k, const std::string& v) {
    prefs.setString(k.key, v);
}

}  // namespace game
