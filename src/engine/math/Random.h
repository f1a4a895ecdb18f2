#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {

/// Small deterministic random generator (xoshiro128**, seeded through splitmix64). The same seed
/// always yields the same sequence on every platform. Not thread-safe; give each user its own.
class Random {
public:
    /// Generator seeded with 0.
    Random() { seed(0); }
    /// Generator seeded with s.
    explicit Random(uint64_t s) { seed(s); }

    /// Restarts the sequence from seed s.
    void seed(uint64_t s);
    /// Next raw 32-bit value.
    uint32_t nextU32();
    /// Uniform float in [0, 1], both ends reachable.
    float value();
    /// Uniform float in [min, max], both ends reachable.
    float range(float min, float max);
    /// Uniform integer in [min, maxExclusive); returns min when maxExclusive <= min.
    int range(int min, int maxExclusive);
    /// Uniform point inside (or on) the unit sphere.
    Vector3 insideUnitSphere();
    /// Uniform direction of length 1.
    Vector3 onUnitSphere();
    /// Uniform point inside (or on) the unit circle.
    Vector2 insideUnitCircle();

private:
    uint32_t s_[4] = {};
};

}  // namespace hv
