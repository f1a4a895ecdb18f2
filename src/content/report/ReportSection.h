#pragma once

#include <functional>
#include <string>

#include "engine/core/Json.h"

namespace content {

/// A section of the headless runner's JSON report, written after the engine's own keys.
struct ReportSection {
    std::string key;
    std::function<void(hv::JsonWriter&)> write;
};

}  // namespace content
