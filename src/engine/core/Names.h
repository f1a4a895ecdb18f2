#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hv {

/// ASCII case-insensitive equality, for names players and content type in either case
/// (scene names, skin style names).
inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace hv
