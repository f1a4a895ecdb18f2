#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace hv {

/// Reads a number that must fill the whole text. Command-line options, settings files and
/// stored figures all go through here, so "12x", " 12", "" and a number too large for `T` fail
/// instead of reading a prefix or wrapping; a float must also be finite ("nan" and "inf" fail).
/// `out` is only written on success, so a caller's default survives a bad value.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (text.empty()) return false;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace hv
