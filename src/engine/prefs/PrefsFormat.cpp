// The preference store's file format, version 1.
//
// A UTF-8-friendly text file of '\n'-terminated lines:
//
//     prefs 1
//     i "best score" -120
//     f "camera fov" 42700000
//     s "player name" "Li \"Lei\"\n警察"
//     end 3 b1d0802372516537
//
// - The first line is exactly the header: the store's format name, given by the application
//   ("prefs" unless it names its own), and the version. Another application's store or a
//   different version is refused rather than guessed at.
// - One line per key, sorted by the key's bytes, so equal stores give equal files. The line is
//   `<type> <key> <value>` with single spaces; type `i` (decimal 32-bit int), `f` (the float's
//   IEEE-754 bits as exactly 8 hex digits, so NaN payloads, -0 and denormals survive), `s` (a
//   quoted string).
// - Keys and string values are quoted: `\\`, `\"`, `\n`, `\r`, `\t` and `\xHH` (two hex digits,
//   used for every other byte below 0x20 and for 0x7f). Bytes from 0x80 up are written as they
//   are, so Chinese text stays readable; any byte sequence round-trips.
// - The last line is `end <key count> <checksum>`, the checksum being FNV-1a 64 (16 lowercase hex
//   digits) of every byte before the end line. Nothing may follow it. A file cut short at any
//   byte therefore fails: either the end line is missing or incomplete, or the checksum no longer
//   matches.
// - A key appearing twice, an unknown type, a malformed number or escape, a CR, or a raw control
//   byte inside quotes makes the whole file corrupt: a partial store is never accepted.

#include "engine/prefs/PrefsFormat.h"

#include <bit>

#include "engine/math/ParseWhole.h"

namespace hv::prefs {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kEndPrefix = "end ";

void appendHex(std::string& out, uint64_t v, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(v >> shift) & 0xf]);
    }
}

bool needsEscape(unsigned char u) {
    return u < 0x20 || u == 0x7f || u == '"' || u == '\\';
}

void appendQuoted(std::string& out, std::string_view s) {
    out.push_back('"');
    size_t runStart = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (!needsEscape(u)) continue;
        out.append(s.data() + runStart, i - runStart);  // plain bytes go in one piece
        runStart = i + 1;
        switch (u) {
            case '\\':
                out.append("\\\\");
                break;
            case '"':
                out.append("\\\"");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                out.append("\\x");
                appendHex(out, u, 2);
        }
    }
    out.append(s.data() + runStart, s.size() - runStart);
    out.push_back('"');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view s, uint64_t& v) {
    if (s.empty() || s.size() > 16) return false;
    v = 0;
    for (char c : s) {
        const int d = hexValue(c);
        if (d < 0) return false;
        v = (v << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

/// Reads a quoted string at the front of `in`, advancing past the closing quote.
bool takeQuoted(std::string_view& in, std::string& out, const char*& why) {
    out.clear();
    if (in.empty() || in.front() != '"') {
        why = "expected '\"'";
        return false;
    }
    size_t i = 1;
    while (i < in.size()) {
        const char c = in[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '"') {
            in.remove_prefix(i + 1);
            return true;
        }
        if (u < 0x20 || u == 0x7f) {
            why = "control byte inside quotes";
            return false;
        }
        if (c != '\\') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 >= in.size()) break;
        const char e = in[i + 1];
        i += 2;
        switch (e) {
            case '\\':
                out.push_back('\\');
                break;
            case '"':
                out.push_back('"');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'x': {
                const int hi = i < in.size() ? hexValue(in[i]) : -1;
                const int lo = i + 1 < in.size() ? hexValue(in[i + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    why = "bad \\x escape";
                    return false;
                }
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                why = "unknown escape";
                return false;
        }
    }
    why = "unterminated quote";
    return false;
}

/// Parses one entry line (without its '\n') and inserts it into `out`.
bool parseEntry(std::string_view line, ValueMap& out, std::string& key, const char*& why) {
    if (line.size() < 2 || line[1] != ' ') {
        why = "malformed entry";
        return false;
    }
    const char type = line[0];
    line.remove_prefix(2);
    if (!takeQuoted(line, key, why)) return false;
    if (line.empty() || line.front() != ' ') {
        why = "missing value";
        return false;
    }
    line.remove_prefix(1);

    PlayerPrefs::Value value;
    switch (type) {
        case 'i': {
            int32_t v = 0;
            if (!parseWhole(line, v)) {
                why = "bad int value";
                return false;
            }
            value = static_cast<int>(v);
            break;
        }
        case 'f': {
            uint64_t bits = 0;
            if (line.size() != 8 || !parseHex(line, bits)) {
                why = "bad float value";
                return false;
            }
            value = std::bit_cast<float>(static_cast<uint32_t>(bits));
            break;
        }
        case 's': {
            std::string s;
            if (!takeQuoted(line, s, why)) return false;
            if (!line.empty()) {
                why = "text after string value";
                return false;
            }
            value = std::move(s);
            break;
        }
        default:
            why = "unknown type";
            return false;
    }
    if (!out.emplace(std::move(key), std::move(value)).second) {
        why = "duplicated key";
        return false;
    }
    return true;
}

bool fail(std::string& error, size_t lineNo, std::string_view why) {
    error = "line " + std::to_string(lineNo) + ": " + std::string(why);
    return false;
}

}  // namespace

uint64_t checksum(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string headerLine(std::string_view format) {
    std::string line(format);
    line.append(" 1");
    return line;
}

std::string encode(const ValueMap& values, std::string_view format) {
    std::string out;
    // Most lines are short; a rough guess saves the repeated regrowth of a 200-key store.
    size_t guess = format.size() + 64;
    for (const auto& [key, value] : values) {
        guess += key.size() + 24;
        if (const auto* s = std::get_if<std::string>(&value)) guess += s->size() + 3;
    }
    out.reserve(guess);

    out.append(headerLine(format));
    out.push_back('\n');
    char number[16];
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int>(&value)) {
            out.append("i ");
            appendQuoted(out, key);
            out.push_back(' ');
            const auto res = std::to_chars(number, number + sizeof number, *i);
            out.append(number, res.ptr);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out.append("f ");
            appendQuoted(out, key);
            out.push_back(' ');
            appendHex(out, std::bit_cast<uint32_t>(*f), 8);
        } else {
            out.append("s ");
            appendQuoted(out, key);
            out.push_back(' ');
            appendQuoted(out, std::get<std::string>(value));
        }
        out.push_back('\n');
    }
    const uint64_t sum = checksum(out);
    out.append(kEndPrefix);
    const auto res = std::to_chars(number, number + sizeof number, values.size());
    out.append(number, res.ptr);
    out.push_back(' ');
    appendHex(out, sum, 16);
    out.push_back('\n');
    return out;
}

bool decode(std::string_view text, std::string_view format, ValueMap& out, std::string& error) {
    out.clear();
    if (text.empty()) return fail(error, 1, "empty file");

    // Header.
    const std::string header = headerLine(format);
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != header) {
        return fail(error, 1, "not a " + header + " header");
    }

    // End line: the last line, complete with its '\n', checksum over everything before it.
    if (text.back() != '\n') return fail(error, 0, "file does not end with the end line");
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view body = text.substr(0, lastStart);
    std::string_view endLine = text.substr(lastStart, text.size() - 1 - lastStart);
    size_t lines = 0;
    for (char c : body)
        lines += c == '\n';
    const size_t endLineNo = lines + 1;
    if (lastStart <= headerEnd || !endLine.starts_with(kEndPrefix)) {
        return fail(error, endLineNo, "missing end line");
    }
    endLine.remove_prefix(kEndPrefix.size());
    const size_t space = endLine.find(' ');
    size_t count = 0;
    uint64_t sum = 0;
    if (space == std::string_view::npos || !parseWhole(endLine.substr(0, space), count) ||
        endLine.size() - space - 1 != 16 || !parseHex(endLine.substr(space + 1), sum)) {
        return fail(error, endLineNo, "malformed end line");
    }
    if (sum != checksum(body)) return fail(error, endLineNo, "checksum mismatch");

    // Entries.
    std::string key;
    size_t pos = headerEnd + 1;
    size_t lineNo = 1;
    while (pos < body.size()) {
        ++lineNo;
        const size_t nl = body.find('\n', pos);
        const std::string_view line = body.substr(pos, nl - pos);
        pos = nl + 1;
        const char* why = "";
        if (!parseEntry(line, out, key, why)) {
            out.clear();
            return fail(error, lineNo, why);
        }
    }
    if (out.size() != count) {
        out.clear();
        return fail(error, endLineNo, "key count mismatch");
    }
    return true;
}

}  // namespace hv::prefs
