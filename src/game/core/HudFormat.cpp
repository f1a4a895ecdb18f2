/*
 * Turns floats into display text and score text back into a float, with fixed() rounding on a
 * string of decimal digits and leaving non-finite values to shortFloat().
 */
#include "game/core/HudFormat.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/math/ParseWhole.h"

namespace game {

std::string HudFormat::shortFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string HudFormat::fixed(float v, int decimals) {
    if (!std::isfinite(v)) return shortFloat(v);
    if (decimals < 0) decimals = 0;
    // The exact decimal expansion of the float, then rounding by hand: printf would round an
    // exact half to even, the game's texts round it away from zero.
    char buf[128];
    // The largest float has 39 integer digits, so sign, point and 60 decimals still fit in 128
    // characters.
    std::snprintf(buf, sizeof buf, "%.60f", static_cast<double>(v));
    std::string s(buf);
    bool negative = !s.empty() && s[0] == '-';
    // With the sign set aside, rounding up grows the magnitude, which is what takes negative
    // halves away from zero.
    if (negative) s.erase(0, 1);
    size_t dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1);  // all digits, no point
    size_t keep = dot + static_cast<size_t>(decimals);          // digits kept
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    // For 9.96 with one decimal the kept digits are 99 and the next is 6; the carry turns them
    // into 00, a 1 goes in front and dot moves to 2, giving 10.0.
    if (up) {
        size_t i = keep;
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++dot;
            }
        }
    }
    std::string out = digits.substr(0, dot);
    if (out.empty()) out = "0";
    if (decimals > 0) out += "." + digits.substr(dot);
    return negative ? "-" + out : out;
}

bool HudFormat::parseNumber(const std::string& text, float& out) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    return hv::parseWhole(std::string_view(first, static_cast<size_t>(last - first)), out);
}

}  // namespace game
