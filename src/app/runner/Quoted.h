#pragma once

#include <string>
#include <string_view>

namespace hv::sim {

/// `token` in single quotes for an error line, cut to a few dozen bytes (whole UTF-8 characters)
/// with "..." and its length when longer, so a runaway argument never floods the terminal.
std::string quoteToken(std::string_view token);

}  // namespace hv::sim
