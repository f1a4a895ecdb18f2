#include "content/art/SirenSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace content::art {

namespace {

using hv::ClipSynth;
using hv::Waveform;

constexpr float kTwoPi = 6.28318531f;
// Every siren mode sits at the same loudness, so switching modes never jumps in level.
constexpr float kSirenRms = 0.32f;

// A siren voice along a pitch curve: a sine body with some of a band-limited `edge` wave for
// the horn's bite, looping on a whole number of cycles.
std::shared_ptr<hv::AudioClip> sirenVoice(const char* name, const std::vector<float>& hz,
                                          Waveform edge, float edgeShare) {
    auto body = ClipSynth::follow(Waveform::Sine, hz, true);
    const auto bite = ClipSynth::follow(edge, hz, true);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = (1.f - edgeShare) * body[i] + edgeShare * bite[i];
    ClipSynth::normaliseRms(body, kSirenRms);
    return ClipSynth::clip(name, std::move(body));
}

}  // namespace

std::shared_ptr<hv::AudioClip> sirenWailClip() {
    // Rises and falls between 650 and 1500 Hz twice over 4 s.
    constexpr int kCycles = 2;
    const size_t n = ClipSynth::frames(2.f * kCycles);
    std::vector<float> hz(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float rise = 0.5f - 0.5f * std::cos(kTwoPi * kCycles * t);
        hz[i] = 650.f + (1500.f - 650.f) * rise;
    }
    return sirenVoice("SirenWail", hz, Waveform::Triangle, 0.3f);
}

std::shared_ptr<hv::AudioClip> sirenYelpClip() {
    // Six quick up-sweeps a second between 700 and 1600 Hz, most of each spent climbing.
    constexpr float kSeconds = 2.f;
    constexpr int kSweeps = 12;
    const size_t n = ClipSynth::frames(kSeconds);
    std::vector<float> hz(n);
    for (size_t i = 0; i < n; ++i) {
        const float p = static_cast<float>(i) * kSweeps / static_cast<float>(n);
        const float f = p - std::floor(p);
        const float shape = f < 0.85f ? f / 0.85f : (1.f - f) / 0.15f;
        hz[i] = 700.f + (1600.f - 700.f) * std::sqrt(std::max(0.f, shape));
    }
    return sirenVoice("SirenYelp", hz, Waveform::Square, 0.2f);
}

std::shared_ptr<hv::AudioClip> sirenHiLoClip() {
    // Short attack and release on each tone, so the change of pitch and the loop do not click.
    const hv::Envelope env{0.01f, 0, 1, 0.01f};
    std::vector<hv::Note> notes;
    for (int i = 0; i < 2; ++i) {
        notes.push_back({960, 0.55f});
        notes.push_back({720, 0.55f});
    }
    auto clip = ClipSynth::melody("siren-hilo", Waveform::Triangle, notes, env, 0.75f);
    std::vector<float> s = clip->samples();
    ClipSynth::normaliseRms(s, kSirenRms);
    clip->setSamples(std::move(s));
    return clip;
}

std::shared_ptr<hv::AudioClip> zoomClip() {
    return ClipSynth::sweep("camera-zoom", Waveform::Noise, 400, 1800, 0.35f,
                            {0.05f, 0.1f, 0.5f, 0.15f}, 0.35f);
}

}  // namespace content::art
