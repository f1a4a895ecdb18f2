/*
 * Builds JSON by appending to one string. Values, keys and container openings first pass through
 * separator(), which decides on the comma from a stack with one flag per open container and from
 * afterKey_. Callers must pair every begin with its matching end, because each end pops that
 * stack.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hv {

void JsonWriter::separator() {
    // For {"a":1,"b":2}, key a clears the object's first flag without a comma, value 1 only uses
    // up afterKey_, and key b finds the flag cleared and writes the comma. At top level the stack
    // is empty and no comma is written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separator();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separator();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    separator();
    out_ += quote(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

std::string JsonWriter::quote(std::string_view s) {
    std::string q = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                q += "\\\"";
                break;
            case '\\':
                q += "\\\\";
                break;
            case '\n':
                q += "\\n";
                break;
            case '\r':
                q += "\\r";
                break;
            case '\t':
                q += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    q += buf;
                } else {
                    q += static_cast<char>(c);
                }
        }
    }
    q += '"';
    return q;
}

std::string JsonWriter::number(float f) {
    if (!std::isfinite(f)) return "null";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the returned end pointer sets the length.
    return std::string(buf, res.ptr);
}

JsonWriter& JsonWriter::value(std::string_view s) {
    separator();
    out_ += quote(s);
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    separator();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    out_.append(buf, res.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(int i) {
    separator();
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::value(long i) {
    separator();
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::value(size_t i) {
    separator();
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separator();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separator();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
    // The text goes in unchecked and unescaped, so it must be exactly one well-formed value.
    separator();
    out_ += json;
    return *this;
}

}  // namespace hv
