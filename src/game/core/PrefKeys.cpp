/*
 * Builds the preference keys and moves values between the store and the game under each key's
 * default and range. Reads and writes of numbers pass through clampPref, so both directions obey
 * the same limits. Per-mission ratings and per-car paint get a temporary key description built
 * around a composed name and then take the same path. The saved position is the exception on
 * reading: it is accepted or refused as a whole.
 */
#include "game/core/PrefKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

std::string PrefKeys::mission(int id) {
    return "mission_" + std::to_string(id);
}
std::string PrefKeys::star(int id) {
    return "star-" + std::to_string(id);
}
// A car id of "color" would produce "iap-color", which is the fixed key iapColor.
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
// The default goes in as plain text, without the JSON quotes.
PrefKeys::Entry entry(const StringPref& k) {
    return {k.key, "string", k.def};
}
}  // namespace

// The array size is part of the type: an entry beyond 27 does not compile, while a missing one
// leaves an empty Entry at the end. Keys composed from a mission, star or car id are not listed.
std::array<PrefKeys::Entry, 27> PrefKeys::all() {
    return {entry(stars),        entry(car),         entry(colorR),
            entry(colorG),       entry(colorB),      entry(maxspeed),
            entry(distancekm),   entry(lastposX),    entry(lastposY),
            entry(lastposZ),     entry(fuel),        entry(lowfps),
            entry(forcelowfps),  entry(lefthand),    entry(nosda),
            entry(pad),          entry(quality),     entry(muteall),
            entry(mutemusic),    entry(drivemusic),  entry(pubprovider),
            entry(findstars),    entry(alreadyRate), entry(secfirstlaunch),
            entry(launchGarage), entry(iapColor),    entry(HaveClickHaoPing)};
}

int clampPref(const IntPref& k, int v) {
    return std::clamp(v, k.lo, k.hi);
}
// The finite test comes first because std::clamp lets NaN through and would turn infinity into a
// limit. For maxspeed, 1200 becomes 1000, but infinity becomes the default 0.
float clampPref(const FloatPref& k, float v) {
    return std::isfinite(v) ? std::clamp(v, k.lo, k.hi) : k.def;
}

int readPref(const hv::PlayerPrefs& prefs, const IntPref& k) {
    return clampPref(k, prefs.getInt(k.key, k.def));
}
float readPref(const hv::PlayerPrefs& prefs, const FloatPref& k) {
    return clampPref(k, prefs.getFloat(k.key, k.def));
}
std::string readPref(const hv::PlayerPrefs& prefs, const StringPref& k) {
    return prefs.getString(k.key, k.def);
}
void writePref(hv::PlayerPrefs& prefs, const IntPref& k, int v) {
    prefs.setInt(k.key, clampPref(k, v));
}
void writePref(hv::PlayerPrefs& prefs, const FloatPref& k, float v) {
    prefs.setFloat(k.key, clampPref(k, v));
}
void writePref(hv::PlayerPrefs& prefs, const StringPref& k, const std::string& v) {
    prefs.setString(k.key, v);
}

namespace {
// The result only borrows the characters of `key`. The callers pass a temporary string that lives
// until the end of their full expression, so the description must be used within that expression
// and not stored.
IntPref missionShape(const std::string& key) {
    return {key.c_str(), PrefKeys::missionDefault, 0, PrefKeys::missionBest};
}
FloatPref colorShape(const std::string& key, float def) {
    return {key.c_str(), def, 0, 1};
}
}  // namespace

int readMissionRating(const hv::PlayerPrefs& prefs, int id) {
    return readPref(prefs, missionShape(PrefKeys::mission(id)));
}
void writeMissionRating(hv::PlayerPrefs& prefs, int id, int rating) {
    writePref(prefs, missionShape(PrefKeys::mission(id)), rating);
}

// Each component falls back on its own, so a car with only its red stored gets that red with the
// green and blue of `def`.
hv::Color readCarColor(const hv::PlayerPrefs& prefs, std::string_view carId, hv::Color def) {
    return {readPref(prefs, colorShape(PrefKeys::carColorR(carId), def.r)),
            readPref(prefs, colorShape(PrefKeys::carColorG(carId), def.g)),
            readPref(prefs, colorShape(PrefKeys::carColorB(carId), def.b)), 1};
}
// The 0 is the default that clampPref uses for a component that is not finite, so such a component
// is stored as 0 and later reads as 0, not as the car's own default.
void writeCarColor(hv::PlayerPrefs& prefs, std::string_view carId, hv::Color c) {
    writePref(prefs, colorShape(PrefKeys::carColorR(carId), 0), c.r);
    writePref(prefs, colorShape(PrefKeys::carColorG(carId), 0), c.g);
    writePref(prefs, colorShape(PrefKeys::carColorB(carId), 0), c.b);
}

namespace {
bool inRange(const FloatPref& k, float v) {
    return std::isfinite(v) && v >= k.lo && v <= k.hi;
}
bool insideWorld(const hv::Vector3& p) {
    return inRange(PrefKeys::lastposX, p.x) && inRange(PrefKeys::lastposY, p.y) &&
           inRange(PrefKeys::lastposZ, p.z);
}
}  // namespace

// Reads the raw floats, not readPref, because clamping would hide a bad value: an x of 1600 would
// become 1500 and pass as a real place. Here it yields nothing. Missing keys read as their
// defaults, which lie inside the world, so a fresh store yields (267, 38, 1202).
std::optional<hv::Vector3> readLastPos(const hv::PlayerPrefs& prefs) {
    const hv::Vector3 p{prefs.getFloat(PrefKeys::lastposX.key, PrefKeys::lastposX.def),
                        prefs.getFloat(PrefKeys::lastposY.key, PrefKeys::lastposY.def),
                        prefs.getFloat(PrefKeys::lastposZ.key, PrefKeys::lastposZ.def)};
    if (insideWorld(p)) return p;
    return std::nullopt;
}
hv::Vector3 defaultLastPos() {
    return {PrefKeys::lastposX.def, PrefKeys::lastposY.def, PrefKeys::lastposZ.def};
}
void writeLastPos(hv::PlayerPrefs& prefs, const hv::Vector3& p) {
    // All three are checked before the first write, so the stored position is never a mix of an
    // old and a new one.
    if (!insideWorld(p)) return;
    writePref(prefs, PrefKeys::lastposX, p.x);
    writePref(prefs, PrefKeys::lastposY, p.y);
    writePref(prefs, PrefKeys::lastposZ, p.z);
}

}  // namespace game
