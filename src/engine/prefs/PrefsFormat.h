#pragma once

// Text encoding of the preference store (private to hv_prefs and its tests).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"

namespace hv::prefs {

using ValueMap = std::map<std::string, PlayerPrefs::Value, std::less<>>;

/// The first line of every store file of `format` (the application's name for its store).
std::string headerLine(std::string_view format);

/// The whole file for `values`, keys in byte order, closed by the end line with its checksum.
std::string encode(const ValueMap& values, std::string_view format);

/// Parses a whole file of `format` into `out` (cleared first). On failure returns false, leaves
/// `out` empty and sets `error` to a short reason naming the line.
bool decode(std::string_view text, std::string_view format, ValueMap& out, std::string& error);

/// FNV-1a 64 of `bytes`: the checksum on the end line, over every byte before that line.
uint64_t checksum(std::string_view bytes);

}  // namespace hv::prefs
