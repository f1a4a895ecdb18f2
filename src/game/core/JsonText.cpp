/*
 * Writes single values as JSON text, escaping strings so the result is a complete quoted literal.
 */
#include "game/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game::json {

std::string quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and above would otherwise
                // compare as negative and be escaped, whereas they have to pass through unchanged
                // to keep UTF-8 intact.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string number(float v) {
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string number(int v) {
    return std::to_string(v);
}

std::string boolean(bool v) {
    return v ? "true" : "false";
}

}  // namespace game::json
