// libFuzzer target: any bytes as an input script. Parsing must never crash; an accepted script
// is applied over its whole time range to an input model; an error is one bounded line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/runner/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hv::sim::InputScript script;
    std::string error;
    if (!script.parse(text, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 400)
            std::abort();
        return 0;
    }
    hv::Input input;
    for (float now = 0; now < 30 && !script.finished(); now += 0.25f) {
        script.apply(now, input);
        input.beginFrame(0.25f);
    }
    return 0;
}
