#include "app/runner/Quoted.h"

namespace hv::sim {

std::string quoteToken(std::string_view token) {
    constexpr size_t kShown = 40;
    if (token.size() <= kShown) return "'" + std::string(token) + "'";
    size_t cut = kShown;
    // Back up to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80)
        --cut;
    return "'" + std::string(token.substr(0, cut)) + "...' (" + std::to_string(token.size()) +
           " bytes)";
}

}  // namespace hv::sim
