#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/audio/AudioClip.h"

namespace hv::test {

/// Sign changes per second of a mono clip over [from, to) seconds: twice the frequency of a
/// clean tone.
inline float crossingsPerSecond(const AudioClip& c, float from, float to) {
    const auto& s = c.samples();
    const size_t a = static_cast<size_t>(from * c.frequency());
    const size_t b = std::min(s.size(), static_cast<size_t>(to * c.frequency()));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n / (to - from);
}

}  // namespace hv::test
