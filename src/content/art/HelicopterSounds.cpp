#include "content/art/HelicopterSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/math/Random.h"

namespace content::art {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(hv::ClipSynth::kRate);

/// A one-pole low-pass run twice round a looping buffer, so its state where the loop ends is
/// the state where it starts: filtered noise without a seam.
std::vector<float> loopingNoise(size_t n, float cutoffHz, uint64_t seed) {
    hv::Random r(seed);
    std::vector<float> white(n);
    for (float& v : white)
        v = r.range(-1.0f, 1.0f);
    const float a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    std::vector<float> out(n);
    float y = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            y += a * (white[i] - y);
            out[i] = y;
        }
    return out;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s)
            v *= peak / m;
}

std::shared_ptr<hv::AudioClip> clipOf(const char* name, std::vector<float> samples) {
    auto clip = std::make_shared<hv::AudioClip>(name, hv::ClipSynth::kRate, 1, 0);
    clip->setSamples(std::move(samples));
    return clip;
}

/// The chop of blade `phase` (cycles): a thump at each pass, fading before the next. It rises
/// over the first twentieth of the cycle (about 2 ms at full rotor speed): struck at once, each
/// blade pass was a click of its own over the rumble.
float chop(float phase) {
    const float f = phase - std::floor(phase);
    constexpr float kRise = 0.05f;
    const float rise = f < kRise ? f / kRise : 1.0f;
    return rise * rise * (3 - 2 * rise) * std::exp(-f * 7.0f);
}

}  // namespace

std::shared_ptr<hv::AudioClip> rotorLoopClip() {
    // Whole numbers of cycles over the two seconds: 24 Hz chop, 1320 and 1980 Hz whine, a
    // 2 Hz wobble of the whine, so the loop closes on itself.
    constexpr float kSeconds = 2;
    const size_t n = static_cast<size_t>(kSeconds * kRate);
    const std::vector<float> thump = loopingNoise(n, 380, 0x4e11);
    const std::vector<float> hiss = loopingNoise(n, 2600, 0x4e12);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float beat = chop(24 * t);
        const float wobble = 1 + 0.004f * std::sin(kTwoPi * 2 * t);
        const float whine = 0.12f * std::sin(kTwoPi * 1320 * t * wobble) +
                            0.05f * std::sin(kTwoPi * 1980 * t * wobble);
        const float rumble = 0.25f * std::sin(kTwoPi * 48 * t) * (0.6f + 0.4f * beat);
        s[i] = 1.1f * thump[i] * beat + 0.08f * hiss[i] + whine + rumble;
    }
    normalise(s, 0.8f);
    return clipOf("heli-rotor", std::move(s));
}

std::shared_ptr<hv::AudioClip> rotorStopClip() {
    constexpr float kSeconds = 4;
    const size_t n = static_cast<size_t>(kSeconds * kRate);
    const std::vector<float> thump = loopingNoise(n, 380, 0x4e21);
    std::vector<float> s(n);
    float phase = 0, whinePhase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float run = std::exp(-t / 1.4f);  // how much of the flight speed is left
        phase += (3 + 21 * run) / kRate;
        whinePhase += (260 + 1060 * run) / kRate;
        const float fade = std::min(1.0f, (kSeconds - t) / 0.6f);
        s[i] = fade * (thump[i] * chop(phase) * (0.3f + 0.8f * run) +
                       0.14f * run * std::sin(kTwoPi * whinePhase));
    }
    normalise(s, 0.8f);
    return clipOf("heli-stop", std::move(s));
}

std::shared_ptr<hv::AudioClip> skidScrapeClip() {
    return hv::ClipSynth::tone("heli-scrape", hv::Waveform::Noise, 900, 0.3f,
                               {0.005f, 0.08f, 0.5f, 0.15f}, 0.6f);
}

}  // namespace content::art
