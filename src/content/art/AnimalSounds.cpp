/*
 * Synthesises the animals' calls as sample buffers and registers a maker for each sound path. A
 * Voice describes a call by pitch and loudness curves plus settings for harmonics and noise, and
 * sing() renders it sample by sample, then scales it to its volume. The loudness curves come from
 * swell() for one sustained sound or from bursts() for repeated short ones. The two herd signals
 * skip this path and call ClipSynth directly.
 */
#include "content/art/AnimalSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace content::art {

namespace {

constexpr float kTwoPi = 6.2831853f;

/// One call of an animal: curves over the call's time t in seconds.
struct Voice {
    float seconds = 1;
    // sing() calls both curves for every sample without testing them, so a Voice must set pitch
    // and loudness; an empty std::function would throw.
    std::function<float(float)> pitch;     ///< Hz of the fundamental
    std::function<float(float)> loudness;  ///< 0..1
    // Relative weights: sing() divides the finished call by its peak, so they need not add up to
    // 1.
    std::vector<float> harmonics{1};       ///< weight of the fundamental, 2nd, 3rd, …
    float breath = 0;                      ///< share of noise
    float breathTone = 0.2f;               ///< 0 dark … 1 bright noise (a one-pole filter)
    float roughness = 0;                   ///< amplitude flutter (growls, grunts), 0..1
    float roughHz = 30;
    uint64_t seed = 1;
    float volume = 0.8f;
};

std::shared_ptr<hv::AudioClip> sing(const char* name, const Voice& v) {
    const int rate = hv::ClipSynth::kRate;
    const size_t frames = static_cast<size_t>(v.seconds * static_cast<float>(rate));
    std::vector<float> out(frames);
    hv::Random noise(v.seed);
    double phase = 0;
    float filtered = 0;
    // Starts just above zero so that a silent call doesn't divide by zero in the scaling at the
    // end.
    float peak = 1e-6f;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Phase is summed in cycles rather than computed as pitch times t, so a changing pitch
        // bends the tone without jumps. Wrapping it to 0..1 is inaudible because the harmonics are
        // whole multiples of the cycle.
        phase += v.pitch(t) / static_cast<float>(rate);
        phase -= std::floor(phase);
        float tone = 0;
        for (size_t h = 0; h < v.harmonics.size(); ++h)
            tone += v.harmonics[h] *
                    std::sin(kTwoPi * static_cast<float>(phase) * static_cast<float>(h + 1));
        // Moves a share of the way towards fresh noise: 1 gives the raw noise, while a small share
        // such as 0.08 lags behind and loses the high frequencies.
        filtered += v.breathTone * (noise.range(-1.f, 1.f) - filtered);
        // Swings between 1 and 1 - roughness, so a roughness of 0.7 dips to 0.3.
        const float flutter = 1 - v.roughness * (0.5f + 0.5f * std::sin(kTwoPi * v.roughHz * t));
        const float s = ((1 - v.breath) * tone + v.breath * filtered * 3) * flutter * v.loudness(t);
        out[i] = s;
        peak = std::max(peak, std::fabs(s));
    }
    for (float& s : out)
        s *= v.volume / peak;
    auto clip = std::make_shared<hv::AudioClip>(name, rate, 1, 0);
    clip->setSamples(std::move(out));
    return clip;
}

/// Rises over `attack`, holds, falls over `release` to the end.
std::function<float(float)> swell(float seconds, float attack, float release) {
    // The lower of the two ramps wins. With 2.8, 0.35 and 0.9 the level is full from 0.35 s to 1.9
    // s and back to 0.5 at 2.35 s. A ramp of length 0 is left out, which avoids dividing by zero.
    return [=](float t) {
        const float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        const float r = release > 0 ? std::min(1.0f, (seconds - t) / release) : 1.0f;
        return std::max(0.0f, std::min(a, r));
    };
}

/// Short bursts: `count` of them, each `on` seconds long every `every` seconds.
std::function<float(float)> bursts(int count, float on, float every) {
    // With 3, 0.2 and 0.3, t = 0.4 falls in burst 1 at u = 0.5, the top of its half sine, and
    // gives 0.85; 0.5 s to 0.6 s is silent. Keep `on` within `every`, or the next burst cuts this
    // one short, and `count` at 7 or less, or the falling gain turns negative.
    return [=](float t) {
        const int i = static_cast<int>(t / every);
        if (i >= count) return 0.0f;
        const float u = (t - static_cast<float>(i) * every) / on;
        if (u > 1) return 0.0f;
        return std::sin(hv::mathf::PI * u) * (1 - 0.15f * static_cast<float>(i));
    };
}

std::shared_ptr<hv::AudioClip> boarGrunt() {
    Voice v;
    v.seconds = 0.9f;
    // Repeats on the same 0.3 s period as the bursts, so each grunt starts at 95 Hz and has
    // dropped to about 82 Hz when its 0.2 s are over.
    v.pitch = [](float t) { return 95 - 20 * std::fmod(t, 0.3f) / 0.3f; };
    v.loudness = bursts(3, 0.2f, 0.3f);
    v.harmonics = {1, 0.8f, 0.6f, 0.4f, 0.25f};
    v.breath = 0.45f;
    v.breathTone = 0.08f;
    v.roughness = 0.7f;
    v.roughHz = 38;
    v.seed = 11;
    return sing("boar-grunt", v);
}

std::shared_ptr<hv::AudioClip> boarSqueal() {
    Voice v;
    v.seconds = 0.6f;
    v.pitch = [](float t) { return 900 + 500 * std::sin(hv::mathf::PI * t / 0.6f) - 300 * t; };
    // swell() copies the length, so `seconds` has to be set before this line.
    v.loudness = swell(v.seconds, 0.02f, 0.25f);
    v.harmonics = {1, 0.5f, 0.35f, 0.2f};
    v.breath = 0.25f;
    v.breathTone = 0.5f;
    v.roughness = 0.3f;
    v.roughHz = 55;
    v.seed = 12;
    return sing("boar-squeal", v);
}

std::shared_ptr<hv::AudioClip> wolfHowl() {
    Voice v;
    v.seconds = 2.8f;
    // Up from a low start, a long held note with vibrato, a fall at the end.
    v.pitch = [](float t) {
        // Climbs from 330 to 560 Hz in 0.6 s; `fall` then takes off up to 180 Hz after 2.0 s,
        // ending near 380 Hz.
        const float rise = 330 + 230 * std::min(1.0f, t / 0.6f);
        const float fall = t > 2.0f ? 180 * (t - 2.0f) / 0.8f : 0;
        return rise - fall + 9 * std::sin(kTwoPi * 5.5f * t);
    };
    v.loudness = swell(v.seconds, 0.35f, 0.9f);
    v.harmonics = {1, 0.25f, 0.1f};
    v.breath = 0.12f;
    v.breathTone = 0.3f;
    v.seed = 21;
    v.volume = 0.7f;
    return sing("wolf-howl", v);
}

std::shared_ptr<hv::AudioClip> wolfGrowl() {
    Voice v;
    v.seconds = 0.8f;
    v.pitch = [](float t) { return 78 + 12 * std::sin(kTwoPi * 2 * t); };
    v.loudness = swell(v.seconds, 0.06f, 0.2f);
    v.harmonics = {1, 0.9f, 0.7f, 0.5f, 0.4f, 0.3f};
    v.breath = 0.35f;
    v.breathTone = 0.12f;
    v.roughness = 0.8f;
    v.roughHz = 27;
    v.seed = 22;
    return sing("wolf-growl", v);
}

std::shared_ptr<hv::AudioClip> wolfYelp() {
    Voice v;
    v.seconds = 0.45f;
    v.pitch = [](float t) { return 1100 - 1300 * t; };
    v.loudness = swell(v.seconds, 0.01f, 0.3f);
    v.harmonics = {1, 0.4f, 0.2f};
    v.breath = 0.15f;
    v.breathTone = 0.4f;
    v.seed = 23;
    return sing("wolf-yelp", v);
}

std::shared_ptr<hv::AudioClip> sheepBleat(int i) {
    // `i` indexes both tables unchecked and must be 0 to 2.
    const float base[3] = {330, 390, 290};
    const float length[3] = {0.9f, 0.7f, 1.1f};
    Voice v;
    v.seconds = length[i];
    const float f = base[i];
    // The quavering "baa": a fast wobble of pitch and loudness.
    v.pitch = [f](float t) { return f * (1 + 0.05f * std::sin(kTwoPi * 7 * t)) - 40 * t; };
    v.loudness = swell(v.seconds, 0.05f, 0.35f);
    v.harmonics = {1, 0.7f, 0.55f, 0.4f, 0.3f, 0.2f};
    v.breath = 0.15f;
    v.breathTone = 0.35f;
    v.roughness = 0.35f;
    v.roughHz = 7;
    v.seed = 31 + static_cast<uint64_t>(i);
    return sing(("sheep-bleat" + std::to_string(i + 1)).c_str(), v);
}

std::shared_ptr<hv::AudioClip> birdChirp(int i) {
    const int notes[3] = {3, 2, 4};
    const float top[3] = {4200, 3600, 4800};
    Voice v;
    const int n = notes[i];
    const float each = 0.09f, gap = 0.05f;
    v.seconds = static_cast<float>(n) * (each + gap);
    const float f = top[i];
    // Each note slides down by 35% while it sounds, for example from 4200 to 2730 Hz, with a fast
    // 300 Hz warble on top. The min() holds the pitch through the gap, where the loudness is zero.
    v.pitch = [=](float t) {
        const float u = std::fmod(t, each + gap) / each;
        return f * (1 - 0.35f * std::min(1.0f, u)) + 300 * std::sin(kTwoPi * 40 * t);
    };
    v.loudness = bursts(n, each, each + gap);
    v.harmonics = {1, 0.15f};
    v.seed = 41 + static_cast<uint64_t>(i);
    v.volume = 0.5f;
    return sing(("bird-chirp" + std::to_string(i + 1)).c_str(), v);
}

std::shared_ptr<hv::AudioClip> birdWings() {
    Voice v;
    v.seconds = 0.8f;
    // The wings are pure noise, since breath is 1 and the sole harmonic weighs 0, but sing() still
    // needs a pitch to call.
    v.pitch = [](float) { return 60.0f; };
    v.loudness = bursts(6, 0.08f, 0.13f);
    v.harmonics = {0};
    v.breath = 1;
    v.breathTone = 0.25f;
    v.seed = 51;
    v.volume = 0.6f;
    return sing("bird-wings", v);
}

}  // namespace

void registerAnimalSounds(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerAsset(kBoarGruntSound, boarGrunt);
    res.registerAsset(kBoarSquealSound, boarSqueal);
    res.registerAsset(kWolfHowlSound, wolfHowl);
    res.registerAsset(kWolfGrowlSound, wolfGrowl);
    res.registerAsset(kWolfYelpSound, wolfYelp);
    for (int i = 0; i < 3; ++i) {
        // `i` is captured by value because the maker may outlive the loop variable.
        res.registerAsset(kSheepBleatSounds[i], [i] { return sheepBleat(i); });
        res.registerAsset(kBirdChirpSounds[i], [i] { return birdChirp(i); });
    }
    res.registerAsset(kBirdWingsSound, birdWings);
    res.registerAsset(kHerdGoneSound, [] {
        return hv::ClipSynth::melody("herd-gone", hv::Waveform::Triangle,
                                     {{660, 0.08f}, {990, 0.14f}}, {0.005f, 0.04f, 0.6f, 0.06f},
                                     0.5f);
    });
    res.registerAsset(kHerdDoneSound, [] { return hv::ClipSynth::winJingle(); });
}

}  // namespace content::art
