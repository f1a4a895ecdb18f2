#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {
namespace {

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

}  // namespace

void Random::seed(uint64_t s) {
    // splitmix64 spreads any seed, 0 included, over the state, which must not be all zero.
    uint64_t st = s;
    const uint64_t a = splitmix64(st);
    const uint64_t b = splitmix64(st);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    // 24 bits fill the float mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(nextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

Vector3 Random::insideUnitSphere() {
    // Rejection keeps the density uniform; about half the draws are accepted.
    for (;;) {
        const Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float z = range(-1.0f, 1.0f);
    const float phi = value() * 2.0f * mathf::PI;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace hv
