#include "content/art/CarSoundClips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/math/Random.h"

namespace content::art {

namespace {

using hv::ClipSynth;

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(ClipSynth::kRate);

float seconds(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Filtered noise between `lowHz` and `highHz`, `total` frames.
std::vector<float> band(size_t total, float lowHz, float highHz, uint32_t seed) {
    auto s = ClipSynth::noise(total, seed);
    ClipSynth::onePole(s, highHz);
    ClipSynth::onePole(s, highHz);
    ClipSynth::onePole(s, lowHz, true);
    return s;
}

// A loop of `loopSeconds` made from noise-like material: rendered longer, cross-faded at the
// seam, levelled to `rms`.
std::shared_ptr<hv::AudioClip> noiseLoop(const char* name, std::vector<float> s, float rms) {
    ClipSynth::seamLoop(s, ClipSynth::frames(0.15f));
    ClipSynth::normaliseRms(s, rms);
    return ClipSynth::clip(name, std::move(s));
}

}  // namespace

std::shared_ptr<hv::AudioClip> engineLoopClip() {
    // A four-cylinder at idle fires about 40 times a second. Partials at whole numbers of Hz
    // over one second close their cycles at the loop point; their phases and a slow uneven
    // throb keep it from sounding like an organ.
    const size_t n = ClipSynth::frames(1.f);
    hv::Random r(0xe9);
    std::vector<float> s(n, 0.f);
    constexpr float kFiring = 40.f;
    for (int k = 1; k <= 28; ++k) {
        const float hz = kFiring * static_cast<float>(k) * 0.5f;  // half orders: a rough idle
        if (hz > 5000) break;
        // Strong low orders, a resonance of the intake near 400 Hz, a quick fall above.
        const float formant = 1.f + 1.5f * std::exp(-std::pow((hz - 420.f) / 160.f, 2.f));
        const float amp = formant / std::pow(static_cast<float>(k), 0.9f) * (k % 2 ? 0.6f : 1.f);
        const float phase = r.range(0.f, kTwoPi);
        for (size_t i = 0; i < n; ++i)
            s[i] += amp * std::sin(kTwoPi * hz * seconds(i) + phase);
    }
    // Each firing is a little pulse of pressure: modulate at the firing rate, unevenly.
    for (size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        const float pulse = 0.75f + 0.25f * std::sin(kTwoPi * kFiring * t) +
                            0.08f * std::sin(kTwoPi * 3.f * t + 1.f);
        s[i] *= pulse;
    }
    auto grit = band(n, 200.f, 1500.f, 0xe10);
    for (size_t i = 0; i < n; ++i)
        s[i] += 0.6f * grit[i] * (0.6f + 0.4f * std::sin(kTwoPi * kFiring * seconds(i)));
    ClipSynth::normaliseRms(s, 0.25f);
    return ClipSynth::clip("car-engine", std::move(s));
}

std::shared_ptr<hv::AudioClip> tyreSquealClip() {
    // A cluster of partials near 1 kHz that wander a little, over a hiss of rubber.
    const size_t total = ClipSynth::frames(1.15f);
    std::vector<float> hz(total);
    for (size_t i = 0; i < total; ++i)
        hz[i] = 980.f + 60.f * std::sin(kTwoPi * 2.f * seconds(i)) +
                25.f * std::sin(kTwoPi * 7.f * seconds(i));
    auto s = ClipSynth::follow(hv::Waveform::Triangle, hz, false);
    for (float& f : hz)
        f *= 1.51f;
    const auto upper = ClipSynth::follow(hv::Waveform::Sine, hz, false);
    const auto hiss = band(total, 1500.f, 6000.f, 0x7e);
    for (size_t i = 0; i < total; ++i)
        s[i] = 0.6f * s[i] + 0.25f * upper[i] + 0.9f * hiss[i];
    return noiseLoop("tyre-squeal", std::move(s), 0.22f);
}

std::shared_ptr<hv::AudioClip> rollingRoadClip() {
    // Low rumble of rubber on tarmac: dark noise with a faint tread beat.
    const size_t total = ClipSynth::frames(2.15f);
    auto s = band(total, 40.f, 500.f, 0x40ad);
    return noiseLoop("rolling-road", std::move(s), 0.25f);
}

std::shared_ptr<hv::AudioClip> rollingGravelClip() {
    // Grit under the tyres: the road's rumble with crackles of small stones on top.
    const size_t total = ClipSynth::frames(2.15f);
    auto s = band(total, 40.f, 700.f, 0x9a7e);
    hv::Random r(0x570e);
    const auto crackle = band(total, 1200.f, 5000.f, 0xc7a);
    // Each stone swells in over about a millisecond before it dies away: a tick, not a
    // click. Struck at full level from one sample to the next, the stones jumped out of the
    // bed as clicks of their own.
    const float attack = 1.f - std::exp(-1.f / (0.0008f * kRate));
    float hit = 0, heard = 0;
    for (size_t i = 0; i < total; ++i) {
        if (r.value() < 150.f / kRate) hit = std::max(hit, r.range(0.3f, 0.7f));  // ~150 a second
        hit *= 0.997f;
        heard += (hit - heard) * attack;
        s[i] = 0.7f * s[i] + 1.4f * heard * crackle[i];
    }
    return noiseLoop("rolling-gravel", std::move(s), 0.25f);
}

std::shared_ptr<hv::AudioClip> windClip() {
    // Broad noise swelling slowly, as gusts do; band-passed so it hisses without whistling.
    const size_t total = ClipSynth::frames(3.15f);
    auto s = band(total, 150.f, 2500.f, 0x3111d);
    for (size_t i = 0; i < total; ++i)
        s[i] *= 0.8f + 0.2f * std::sin(kTwoPi * seconds(i) / 3.15f * 2.f);
    return noiseLoop("wind", std::move(s), 0.25f);
}

std::shared_ptr<hv::AudioClip> bumpClip() {
    // A thud: a low sine dropping in pitch, with a short knock of noise.
    const size_t n = ClipSynth::frames(0.3f);
    auto knock = band(n, 100.f, 1200.f, 0xb0);
    std::vector<float> s(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        phase += (55.f + 60.f * std::exp(-t * 25.f)) / kRate;
        s[i] = std::exp(-t * 14.f) * std::sin(kTwoPi * static_cast<float>(phase)) +
               1.5f * std::exp(-t * 45.f) * knock[i];
    }
    ClipSynth::shape(s, {0.002f, 0, 1, 0.03f});
    ClipSynth::normalise(s, 0.8f);
    return ClipSynth::clip("bump", std::move(s));
}

std::shared_ptr<hv::AudioClip> crashClip() {
    // Crumpling metal: a burst of noise and inharmonic ringing partials, all dying away.
    const size_t n = ClipSynth::frames(0.9f);
    auto s = band(n, 80.f, 4000.f, 0xc4a5);
    const float ring[] = {187.f, 311.f, 523.f, 797.f, 1163.f, 1709.f};
    for (size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        float metal = 0;
        for (size_t k = 0; k < std::size(ring); ++k)
            metal += std::sin(kTwoPi * ring[k] * t + static_cast<float>(k)) /
                     static_cast<float>(k + 1) * std::exp(-t * (4.f + 2.f * k));
        s[i] = 1.6f * s[i] * std::exp(-t * 7.f) + 0.7f * metal;
    }
    ClipSynth::shape(s, {0.002f, 0, 1, 0.08f});
    ClipSynth::normalise(s, 0.9f);
    return ClipSynth::clip("crash", std::move(s));
}

std::shared_ptr<hv::AudioClip> glassClip() {
    // Shards: many short high pings at random moments over a bright hiss.
    const size_t n = ClipSynth::frames(0.7f);
    auto s = band(n, 3000.f, 9000.f, 0x91a55);
    hv::Random r(0x5a);
    for (size_t i = 0; i < n; ++i)
        s[i] *= 0.5f * std::exp(-seconds(i) * 6.f);
    for (int shard = 0; shard < 40; ++shard) {
        const size_t start = static_cast<size_t>(r.range(0.f, 0.45f) * kRate);
        const float hz = r.range(2500.f, 7500.f);
        const float level = r.range(0.2f, 0.6f) * std::exp(-static_cast<float>(start) / kRate * 3);
        for (size_t i = start; i < n && i < start + ClipSynth::frames(0.08f); ++i) {
            const float t = seconds(i - start);
            s[i] += level * std::exp(-t * 60.f) * std::sin(kTwoPi * hz * t);
        }
    }
    ClipSynth::shape(s, {0.001f, 0, 1, 0.05f});
    ClipSynth::normalise(s, 0.7f);
    return ClipSynth::clip("glass", std::move(s));
}

std::shared_ptr<hv::AudioClip> splashClip() {
    // A rush of water swelling and settling, then bubbles rising in pitch.
    const size_t n = ClipSynth::frames(1.1f);
    auto s = band(n, 60.f, 1800.f, 0x5b1a);
    for (size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        s[i] *= 1.4f * (1.f - std::exp(-t * 30.f)) * std::exp(-t * 3.5f);
    }
    hv::Random r(0xb0b);
    for (int bubble = 0; bubble < 14; ++bubble) {
        const size_t start = static_cast<size_t>(r.range(0.1f, 0.8f) * kRate);
        const float from = r.range(300.f, 600.f);
        double phase = 0;
        for (size_t i = start; i < n && i < start + ClipSynth::frames(0.06f); ++i) {
            const float t = seconds(i - start);
            phase += from * (1.f + 8.f * t) / kRate;
            s[i] += 0.25f * std::exp(-t * 50.f) * std::sin(kTwoPi * static_cast<float>(phase));
        }
    }
    ClipSynth::shape(s, {0.01f, 0, 1, 0.1f});
    ClipSynth::normalise(s, 0.8f);
    return ClipSynth::clip("splash", std::move(s));
}

std::shared_ptr<hv::AudioClip> hornClip() {
    // Two band-limited saws a major third apart at whole numbers of Hz: a one-second loop.
    // Two seconds are made and the second kept: the bell's filter has settled by then, so the
    // loop's end runs on into its start (filtered from silence, the first samples stood apart
    // from the last and the held horn clicked once a second).
    const size_t n = ClipSynth::frames(1.f);
    auto low = ClipSynth::follow(hv::Waveform::Saw, std::vector<float>(2 * n, 370.f), true);
    const auto high = ClipSynth::follow(hv::Waveform::Saw, std::vector<float>(2 * n, 466.f), true);
    for (size_t i = 0; i < low.size(); ++i)
        low[i] += high[i];
    ClipSynth::onePole(low, 2500.f);  // a horn's bell takes the fizz off
    low.erase(low.begin(), low.begin() + static_cast<std::ptrdiff_t>(n));
    ClipSynth::normaliseRms(low, 0.25f);
    return ClipSynth::clip("horn", std::move(low));
}

}  // namespace content::art
