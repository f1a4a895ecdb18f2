// libFuzzer target: any bytes as a store file. The decoder must never crash, and whatever it
// accepts must survive a save and a load unchanged (hand-written spellings such as upper-case
// hex or a \x escape of a plain byte come back in the writer's spelling, with the same values).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFormat.h"

namespace {
// The corpus holds the game's own stores.
constexpr std::string_view kFormat = "halvorine-prefs";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hv::prefs::ValueMap values;
    std::string error;
    if (hv::prefs::decode(text, kFormat, values, error)) {
        const std::string again = hv::prefs::encode(values, kFormat);
        hv::prefs::ValueMap reread;
        if (!hv::prefs::decode(again, kFormat, reread, error) || reread.size() != values.size())
            std::abort();
        for (const auto& [key, v] : values) {
            const auto it = reread.find(key);
            if (it == reread.end() || it->second.index() != v.index()) std::abort();
            // Floats compare by their bits: NaN payloads must survive too.
            if (const float* f = std::get_if<float>(&v)) {
                if (std::bit_cast<uint32_t>(*f) !=
                    std::bit_cast<uint32_t>(std::get<float>(it->second)))
                    std::abort();
            } else if (it->second != v) {
                std::abort();
            }
        }
    } else if (!values.empty() || error.empty()) {
        std::abort();  // a refused file leaves nothing behind and says why
    }
    return 0;
}
