#include "content/art/RadarSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/math/Random.h"

namespace content::art {

namespace {

constexpr float kTwoPi = 6.2831853f;

/// One mechanical strike at `start` seconds: a burst of noise, swelling and dying over 4 ms,
/// sets a resonance of `ringHz` (a two-pole filter) ringing down over `decay` seconds; the
/// ring is added into `out`. Heard raw and cut to a few milliseconds, as it was, each strike
/// snapped out of the sound as a click of its own.
void strike(std::vector<float>& out, hv::Random& noise, float start, float ringHz, float decay,
            float gain) {
    const float rate = static_cast<float>(hv::ClipSynth::kRate);
    const float r = std::exp(-1.0f / (decay * rate));
    const float c = 2 * r * std::cos(kTwoPi * ringHz / rate);
    float y1 = 0, y2 = 0;
    const size_t first = static_cast<size_t>(start * rate);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / rate;
        const float swell = std::sin(3.14159265f * t / 0.004f);
        const float burst = t < 0.004f ? swell * swell * noise.range(-1.0f, 1.0f) : 0.0f;
        const float y = burst + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        out[i] += gain * (y - burst);
    }
}

}  // namespace

std::shared_ptr<hv::AudioClip> shutterClip() {
    hv::Random noise(0x5a77);
    std::vector<float> s(static_cast<size_t>(0.16f * hv::ClipSynth::kRate), 0.0f);
    strike(s, noise, 0.0f, 3400, 0.015f, 1.0f);
    strike(s, noise, 0.004f, 7200, 0.008f, 0.5f);
    strike(s, noise, 0.07f, 1900, 0.02f, 0.8f);
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s)
            v *= 0.85f / peak;
    auto clip = std::make_shared<hv::AudioClip>("radar-shutter", hv::ClipSynth::kRate, 1, 0);
    clip->setSamples(std::move(s));
    return clip;
}

}  // namespace content::art
