/*
 * Translates between Key values and their names through one table indexed by the enum's value.
 * Reading ignores case and accepts a few aliases, while writing gives the table's spelling, so
 * "esc" comes back as "Escape".
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>
#include <string>

namespace hv {

namespace {
// The order must match Key entry for entry, because a position is cast straight to a key.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None", "A",         "B",         "C",          "D",        "E",         "F",     "G",
    "H",    "I",         "J",         "K",          "L",        "M",         "N",     "O",
    "P",    "Q",         "R",         "S",          "T",        "U",         "V",     "W",
    "X",    "Y",         "Z",         "0",          "1",        "2",         "3",     "4",
    "5",    "6",         "7",         "8",          "9",        "Escape",    "Space", "Return",
    "Tab",  "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "Left",  "Right",
    "Up",   "Down",      "F1",        "F2",         "F3",       "F4",        "F5",    "F6",
    "F7",   "F8",        "F9",        "F10",        "F11",      "F12"};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1 so that the text "None" is not read as a key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (equalsNoCase(kNames[i], name)) return static_cast<Key>(i);
    if (equalsNoCase(name, "Back") || equalsNoCase(name, "Esc")) return Key::Escape;
    if (equalsNoCase(name, "Enter")) return Key::Return;
    return std::nullopt;
}

std::string_view keyName(Key k) {
    auto i = static_cast<size_t>(k);
    // A negative value becomes a huge index here, so it also falls back to "None".
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace hv
