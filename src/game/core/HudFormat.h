#pragma once

#include <string>

namespace game {

/// Number texts of the in-game interface.
struct HudFormat {
    HudFormat() = delete;

    /// Shortest general form of a float, the text that reads back to the same value: 2, 2.5,
    /// 0.1, -1. Infinities read "Infinity" / "-Infinity", NaN "NaN".
    static std::string shortFloat(float v);
    /// Fixed point with `decimals` digits, rounded half away from zero on the exact value of
    /// the float (12.25 with one decimal gives 12.3, -0.04 gives -0.0).
    static std::string fixed(float v, int decimals);
    /// The number a score text holds (leading and trailing spaces allowed), or false when it
    /// holds none.
    static bool parseNumber(const std::string& text, float& out);
};

}  // namespace game
