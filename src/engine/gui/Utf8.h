#pragma once

#include <cstdint>
#include <string_view>

namespace hv::utf8 {

/// Decodes the code point at `i` and moves `i` past it; malformed bytes give U+FFFD and move by
/// one byte, so any input terminates.
uint32_t next(std::string_view s, size_t& i);
/// Number of code points.
size_t length(std::string_view s);
/// East Asian wide characters (CJK ideographs, kana, hangul, full-width forms): they may break
/// a line anywhere and take a full em in estimates.
bool isWide(uint32_t cp);

}  // namespace hv::utf8
