#pragma once

#include <string>
#include <string_view>

namespace game::json {

/// `s` as a quoted JSON string; UTF-8 passes through, quotes, backslashes and control
/// characters are escaped.
std::string quote(std::string_view s);
/// Shortest decimal text that reads back as the same float; NaN and infinities become null,
/// which JSON cannot express otherwise.
std::string number(float v);
/// Decimal text of an integer.
std::string number(int v);
/// "true" or "false".
std::string boolean(bool v);

}  // namespace game::json
