#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hv {

/// A small streaming JSON writer for reports: objects, arrays, strings (UTF-8 kept, control
/// characters escaped), numbers (shortest form that reads back; non-finite as null), booleans.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// The key of the next value inside an object.
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(double d);
    /// Floats print in their own shortest form (0.1f as 0.1, not 0.10000000149).
    JsonWriter& value(float f) { return raw(number(f)); }
    JsonWriter& value(int i);
    JsonWriter& value(long i);
    JsonWriter& value(size_t i);
    JsonWriter& value(bool b);
    JsonWriter& null();
    /// Inserts already formed JSON text as the next value.
    JsonWriter& raw(std::string_view json);

    const std::string& str() const { return out_; }
    static std::string quote(std::string_view s);
    /// Shortest decimal text that reads back to the same float.
    static std::string number(float f);
    static std::string number(int i) { return std::to_string(i); }
    static std::string boolean(bool b) { return b ? "true" : "false"; }

private:
    void separator();
    std::string out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace hv
