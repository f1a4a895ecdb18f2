#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace hv {

namespace {

constexpr float kTwoPi = mathf::PI * 2.f;

size_t framesFor(float seconds) {
    return static_cast<size_t>(std::lround(std::max(0.f, seconds) * ClipSynth::kRate));
}

// One period of a waveform at phase p in [0, 1).
float wave(Waveform w, float p, Random& noise) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * p);
        case Waveform::Square:
            return p < 0.5f ? 1.f : -1.f;
        case Waveform::Saw:
            return 2.f * p - 1.f;
        case Waveform::Triangle:
            return 1.f - 4.f * std::fabs(p - 0.5f);
        case Waveform::Noise:
            return noise.range(-1.f, 1.f);
    }
    return 0;
}

float envelope(const Envelope& e, float t, float len) {
    float g = 1;
    if (e.attack > 0 && t < e.attack) {
        g = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        g = 1.f + (e.sustain - 1.f) * (t - e.attack) / e.decay;
    } else {
        g = e.sustain;
    }
    const float left = len - t;
    if (e.release > 0 && left < e.release) g *= std::max(0.f, left / e.release);
    return g;
}

// Renders a waveform following per-frame frequencies. `loopable` stretches the frequencies a
// little so the phase closes on a whole cycle at the end: the loop point has no click.
std::vector<float> renderFm(Waveform w, std::vector<float> freq, bool loopable, Random& noise) {
    if (loopable && !freq.empty()) {
        double total = 0;
        for (float f : freq)
            total += f / ClipSynth::kRate;
        const double whole = std::max(1.0, std::round(total));
        const float k = static_cast<float>(whole / total);
        for (float& f : freq)
            f *= k;
    }
    std::vector<float> out(freq.size());
    double phase = 0;
    for (size_t i = 0; i < freq.size(); ++i) {
        out[i] = wave(w, static_cast<float>(phase), noise);
        phase += freq[i] / ClipSynth::kRate;
        phase -= std::floor(phase);
    }
    return out;
}

void applyEnvelope(std::vector<float>& s, const Envelope& env, float volume) {
    const float len = static_cast<float>(s.size()) / ClipSynth::kRate;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= volume * envelope(env, static_cast<float>(i) / ClipSynth::kRate, len);
}

std::shared_ptr<AudioClip> makeClip(std::string name, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>(std::move(name), ClipSynth::kRate, 1, 0);
    clip->setSamples(std::move(samples));
    return clip;
}

// Scales the loudest sample to `peak`.
void normalise(std::vector<float>& s, float peak) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    if (p <= 0) return;
    for (float& v : s)
        v *= peak / p;
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::tone(std::string name, Waveform w, float frequency,
                                           float seconds, Envelope env, float volume) {
    Random noise(0x5eed);
    auto s = renderFm(w, std::vector<float>(framesFor(seconds), frequency), false, noise);
    applyEnvelope(s, env, volume);
    return makeClip(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::sweep(std::string name, Waveform w, float fromHz, float toHz,
                                            float seconds, Envelope env, float volume) {
    Random noise(0x5eed);
    const size_t n = framesFor(seconds);
    std::vector<float> freq(n);
    const float ratio = fromHz > 0 && toHz > 0 ? toHz / fromHz : 1.f;
    for (size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        freq[i] =
            fromHz > 0 && toHz > 0 ? fromHz * std::pow(ratio, t) : fromHz + (toHz - fromHz) * t;
    }
    auto s = renderFm(w, std::move(freq), false, noise);
    applyEnvelope(s, env, volume);
    return makeClip(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::melody(std::string name, Waveform w,
                                             const std::vector<Note>& notes, Envelope env,
                                             float volume) {
    Random noise(0x5eed);
    std::vector<float> all;
    float end = 0;
    for (const Note& note : notes) {
        // Note edges are rounded on the running total, so rounding never adds up.
        const size_t start = framesFor(end);
        end += std::max(0.f, note.seconds);
        const size_t n = framesFor(end) - start;
        std::vector<float> s(n, 0.f);
        if (note.frequency > 0) {
            s = renderFm(w, std::vector<float>(n, note.frequency), false, noise);
            applyEnvelope(s, env, volume);
        }
        all.insert(all.end(), s.begin(), s.end());
    }
    return makeClip(std::move(name), std::move(all));
}

std::shared_ptr<AudioClip> ClipSynth::sirenWail(float cycleSeconds, int cycles) {
    Random noise(0x5eed);
    cycles = std::max(1, cycles);
    const size_t n = framesFor(std::max(0.1f, cycleSeconds) * cycles);
    std::vector<float> freq(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;  // 0..1 over the clip
        const float rise = 0.5f - 0.5f * std::cos(kTwoPi * cycles * t);
        freq[i] = 650.f + (1500.f - 650.f) * rise;
    }
    // A touch of the odd harmonics of a triangle gives the horn-like edge of a siren.
    auto base = renderFm(Waveform::Sine, freq, true, noise);
    auto edge = renderFm(Waveform::Triangle, freq, true, noise);
    for (size_t i = 0; i < n; ++i)
        base[i] = 0.7f * base[i] + 0.3f * edge[i];
    normalise(base, 0.8f);
    return makeClip("SirenWail", std::move(base));
}

std::shared_ptr<AudioClip> ClipSynth::sirenYelp(float rate, float seconds) {
    Random noise(0x5eed);
    const int sweeps = std::max(1, static_cast<int>(std::lround(rate * seconds)));
    const size_t n = framesFor(seconds);
    std::vector<float> freq(n);
    for (size_t i = 0; i < n; ++i) {
        const float p = static_cast<float>(i) * sweeps / n;
        const float f = p - std::floor(p);
        // Quick rise, short drop: most of each sweep is spent climbing.
        const float shape = f < 0.85f ? f / 0.85f : (1.f - f) / 0.15f;
        freq[i] = 700.f + (1600.f - 700.f) * std::sqrt(std::max(0.f, shape));
    }
    auto base = renderFm(Waveform::Sine, freq, true, noise);
    auto edge = renderFm(Waveform::Square, freq, true, noise);
    for (size_t i = 0; i < n; ++i)
        base[i] = 0.8f * base[i] + 0.2f * edge[i];
    normalise(base, 0.8f);
    return makeClip("SirenYelp", std::move(base));
}

std::shared_ptr<AudioClip> ClipSynth::engineHum(float baseHz, float seconds) {
    Random noise(0x5eed);
    const size_t n = framesFor(std::max(0.05f, seconds));
    const float len = static_cast<float>(n) / kRate;
    // Whole numbers of cycles of every partial and of the throb make the loop seamless.
    const float f = std::max(1.f, std::round(baseHz * len)) / len;
    const float throb = std::max(1.f, std::round(8.f * len)) / len;
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float p = f * t;
        const float body = 0.55f * std::sin(kTwoPi * p) + 0.25f * std::sin(kTwoPi * 2 * p) +
                           0.12f * (2.f * (3 * p - std::floor(3 * p)) - 1.f) +
                           0.08f * std::sin(kTwoPi * 5 * p);
        const float am = 0.85f + 0.15f * std::sin(kTwoPi * throb * t);
        s[i] = body * am + 0.03f * noise.range(-1.f, 1.f);
    }
    normalise(s, 0.7f);
    return makeClip("EngineHum", std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::click() {
    Random noise(0x5eed);
    const size_t n = framesFor(0.03f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float decay = std::exp(-t * 180.f);
        s[i] = decay * (0.6f * noise.range(-1.f, 1.f) + 0.4f * std::sin(kTwoPi * 2000.f * t));
    }
    normalise(s, 0.8f);
    return makeClip("Click", std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::winJingle() {
    const std::vector<Note> notes = {
        {523.25f, 0.15f}, {659.25f, 0.15f}, {783.99f, 0.15f}, {1046.5f, 0.75f}};
    auto c = melody("WinJingle", Waveform::Triangle, notes, {0.005f, 0.08f, 0.7f, 0.05f}, 0.8f);
    return c;
}

std::shared_ptr<AudioClip> ClipSynth::loseJingle() {
    const std::vector<Note> notes = {
        {392.f, 0.3f}, {370.f, 0.3f}, {349.23f, 0.3f}, {329.63f, 0.4f}};
    return melody("LoseJingle", Waveform::Saw, notes, {0.01f, 0.1f, 0.6f, 0.08f}, 0.5f);
}

}  // namespace hv
