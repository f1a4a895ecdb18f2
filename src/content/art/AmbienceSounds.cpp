#include "content/art/AmbienceSounds.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/math/Random.h"

namespace content::art {

namespace {

using hv::ClipSynth;

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(ClipSynth::kRate);
constexpr float kFadeSeconds = 0.2f;

// Two channels made apart: a bed heard all around, its calls each from their own side.
struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(size_t n) : left(n, 0.f), right(n, 0.f) {}
    /// Decorrelated noise in each ear, low-passed at `hz` and scaled by `level`.
    void air(uint32_t seed, float hz, float level) {
        left = ClipSynth::noise(left.size(), seed);
        right = ClipSynth::noise(right.size(), seed ^ 0x5a5a5a5au);
        for (std::vector<float>* c : {&left, &right}) {
            ClipSynth::onePole(*c, hz);
            for (float& v : *c)
                v *= level;
        }
    }
};

// Adds one gliding, decaying tone from `start` (frames) at `pan` (−1 left .. 1 right, equal
// power): a chirp, a cricket's pulse.
void addGlide(Stereo& s, size_t start, float seconds, float fromHz, float toHz, float level,
              float pan) {
    const size_t n = ClipSynth::frames(seconds);
    const float angle = (pan + 1.f) * kTwoPi / 8.f;
    const float toLeft = std::cos(angle), toRight = std::sin(angle);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < s.left.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        phase += (fromHz + (toHz - fromHz) * t) / kRate;
        // Smooth rise and fall: no edge to click.
        const float env = std::sin(3.14159265f * t);
        const float v = level * env * env * std::sin(kTwoPi * static_cast<float>(phase));
        s.left[start + i] += v * toLeft;
        s.right[start + i] += v * toRight;
    }
}

std::shared_ptr<hv::AudioClip> loop(const char* name, Stereo s, float rms) {
    std::vector<float> both;
    for (std::vector<float>* c : {&s.left, &s.right}) {
        ClipSynth::seamLoop(*c, ClipSynth::frames(kFadeSeconds));
        ClipSynth::normaliseRms(*c, rms);
    }
    both.reserve(s.left.size() * 2);
    for (size_t i = 0; i < s.left.size(); ++i) {
        both.push_back(s.left[i]);
        both.push_back(s.right[i]);
    }
    auto clip = std::make_shared<hv::AudioClip>(name, ClipSynth::kRate, 2, 0);
    clip->setSamples(std::move(both));
    return clip;
}

}  // namespace

std::shared_ptr<hv::AudioClip> birdsClip() {
    Stereo s(ClipSynth::frames(6.f + kFadeSeconds));
    s.air(0xb1, 800.f, 0.05f);  // a breath of air under the song
    hv::Random r(0xb12d);
    for (int call = 0; call < 22; ++call) {
        const float at = r.range(0.f, 5.8f);
        const float base = r.range(2200.f, 4200.f);
        const float pan = r.range(-0.9f, 0.9f);
        const int notes = r.range(1, 6);
        for (int k = 0; k < notes; ++k) {
            const float len = r.range(0.04f, 0.12f);
            addGlide(s, ClipSynth::frames(at + k * len * 1.3f), len, base,
                     base * r.range(0.8f, 1.4f), r.range(0.15f, 0.35f), pan);
        }
    }
    return loop("birds", std::move(s), 0.08f);
}

std::shared_ptr<hv::AudioClip> cricketsClip() {
    Stereo s(ClipSynth::frames(4.f + kFadeSeconds));
    hv::Random r(0xc1c);
    // A few crickets around, each chirping in trains of pulses at its own pitch and pace.
    for (int cricket = 0; cricket < 4; ++cricket) {
        const float hz = r.range(4200.f, 5200.f);
        const float level = r.range(0.15f, 0.35f);
        const float pan = r.range(-0.9f, 0.9f);
        for (float t = r.range(0.f, 0.4f); t < 4.1f; t += r.range(0.45f, 0.8f))
            for (int pulse = 0; pulse < 4; ++pulse)
                addGlide(s, ClipSynth::frames(t + pulse * 0.03f), 0.018f, hz, hz * 0.98f, level,
                         pan);
    }
    return loop("crickets", std::move(s), 0.06f);
}

std::shared_ptr<hv::AudioClip> waterClip() {
    Stereo s(ClipSynth::frames(5.f + kFadeSeconds));
    s.air(0x3a7e, 1200.f, 1.f);
    hv::Random r(0x9a1);
    // Slow swells of the flow and the odd lap or gurgle on top.
    for (std::vector<float>* c : {&s.left, &s.right}) {
        ClipSynth::onePole(*c, 120.f, true);
        for (size_t i = 0; i < c->size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            (*c)[i] *= 0.7f + 0.3f * std::sin(kTwoPi * t / 2.6f);
        }
    }
    for (int lap = 0; lap < 30; ++lap) {
        const float from = r.range(250.f, 700.f);
        addGlide(s, ClipSynth::frames(r.range(0.f, 5.f)), r.range(0.03f, 0.08f), from, from * 1.6f,
                 r.range(0.05f, 0.15f), r.range(-0.8f, 0.8f));
    }
    return loop("water", std::move(s), 0.1f);
}

}  // namespace content::art
