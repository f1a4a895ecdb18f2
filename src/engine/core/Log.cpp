/*
 * Stores log lines in a bounded list, echoing them on request.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace hv {

void Log::write(std::string_view line) {
    // Drops the oldest 500 of 2000 lines together, so the costly front erase does not happen on
    // every write.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 4);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::info(std::string_view line) {
    if (Engine::exists())
        Engine::get().log().write(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace hv
