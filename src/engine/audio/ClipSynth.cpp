/*
 * Builds mono sounds as float samples and wraps them as clips. A waveform generator steps a phase
 * frame by frame, an envelope gives the result its start and end, and clip() takes the finished
 * samples; the jingles are note tables fed to melody(). The filter, loop and level helpers change
 * a vector in place, so their order matters: setting a peak belongs after shaping, which alters
 * it. No state outlives a call, and the fixed seed makes a repeated call give the same samples.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace hv {

namespace {

constexpr float kTwoPi = mathf::PI * 2.f;

// The correction that rounds off a jump of a waveform at phase 0, for a phase step of `dt`
// per sample: subtracted around each edge, it removes the partials a sampled edge would
// otherwise fold back as alias tones.
float polyBlep(float p, float dt) {
    // A phase that stands still crosses no edge, and the divisions below need a step above 0.
    if (dt <= 0) return 0;
    // The correction climbs from 0 to 1 in the step before the edge and from −1 to 0 in the step
    // after it. A saw at p = 0 thus gives −1 − (−1) = 0, the middle of its fall from 1 to −1.
    if (p < dt) {
        const float t = p / dt;
        return t + t - t * t - 1.f;
    }
    if (p > 1.f - dt) {
        const float t = (p - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0;
}

// One sample of a waveform at phase p in [0, 1) moving by dt per sample.
float wave(Waveform w, float p, float dt, Random& noise) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * p);
        case Waveform::Square: {
            // The falling edge lies half a cycle on, and q is the phase measured from there: at p
            // = 0.5, q wraps to 0 and the sample is −1 + 1 = 0, halfway down the jump.
            float q = p + 0.5f;
            q -= std::floor(q);
            return (p < 0.5f ? 1.f : -1.f) + polyBlep(p, dt) - polyBlep(q, dt);
        }
        case Waveform::Saw:
            return 2.f * p - 1.f - polyBlep(p, dt);
        // Starts at −1, not 0, and reaches 1 at half a cycle; it takes an envelope's attack to
        // begin without a jump.
        case Waveform::Triangle:
            // Its partials fall with the square of their number: what folds back is inaudible.
            return 1.f - 4.f * std::fabs(p - 0.5f);
        case Waveform::Noise:
            return noise.range(-1.f, 1.f);
    }
    return 0;
}

// Fills `out` with waveform `w` following hzAt(i) Hz at frame i, the phase starting at 0.
template <class Hz>
void synthesise(Waveform w, Hz hzAt, std::span<float> out, uint32_t seed) {
    Random noise(seed);
    // Kept in double because a float's rounding would add up over a long clip and pull the pitch
    // off. At 441 Hz each frame adds 0.01, a cycle per 100 frames.
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float hz = hzAt(i);
        const float dt = std::fabs(hz) / ClipSynth::kRate;
        out[i] = wave(w, static_cast<float>(phase), dt, noise);
        phase += hz / ClipSynth::kRate;
        // Taking the floor away also wraps a phase that runs backwards: −0.01 becomes 0.99. That
        // is why dt above uses the absolute frequency.
        phase -= std::floor(phase);
    }
}

float envelope(const Envelope& e, float t, float len) {
    float g = 1;
    if (e.attack > 0 && t < e.attack) {
        g = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        // Falls in a straight line from 1 to the sustain level: with attack 0.005, decay 0.08 and
        // sustain 0.7, t = 0.045 is half the decay and gives 0.85.
        g = 1.f + (e.sustain - 1.f) * (t - e.attack) / e.decay;
    } else {
        g = e.sustain;
    }
    const float left = len - t;
    // The release multiplies whatever stage the gain is in, so a sound too short to reach its
    // sustain still fades out.
    if (e.release > 0 && left < e.release) g *= std::max(0.f, left / e.release);
    return g;
}

// Time counts from the span's own first frame, which lets melody() shape each note inside one
// shared buffer.
void shapeSpan(std::span<float> s, const Envelope& env, float volume) {
    const float len = static_cast<float>(s.size()) / ClipSynth::kRate;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= volume * envelope(env, static_cast<float>(i) / ClipSynth::kRate, len);
}

}  // namespace

size_t ClipSynth::frames(float seconds) {
    return static_cast<size_t>(std::lround(std::max(0.f, seconds) * kRate));
}

std::vector<float> ClipSynth::follow(Waveform w, std::vector<float> freq, bool loopable,
                                     uint32_t seed) {
    if (loopable && !freq.empty()) {
        double total = 0;
        for (float f : freq)
            total += f / kRate;
        // At least one cycle, so a very short loop is stretched up to 1 rather than down to 0. A
        // total of 440.4 cycles becomes 440; one factor for all frames keeps the shape of a glide.
        const double whole = std::max(1.0, std::round(total));
        const float k = static_cast<float>(whole / total);
        for (float& f : freq)
            f *= k;
    }
    std::vector<float> out(freq.size());
    synthesise(
        w, [&freq](size_t i) { return freq[i]; }, out, seed);
    return out;
}

std::vector<float> ClipSynth::noise(size_t n, uint32_t seed) {
    Random r(seed);
    std::vector<float> s(n);
    for (float& v : s)
        v = r.range(-1.f, 1.f);
    return s;
}

void ClipSynth::onePole(std::vector<float>& s, float hz, bool highPass) {
    // The share of the gap to the input that `low` closes per frame, about 0.13 at 1000 Hz. The
    // floor of 1 Hz keeps it above 0; at 0 `low` would never move.
    const float a = 1.f - std::exp(-kTwoPi * std::max(1.f, hz) / kRate);
    float low = 0;
    for (float& v : s) {
        low += a * (v - low);
        v = highPass ? v - low : low;
    }
}

void ClipSynth::shape(std::vector<float>& s, const Envelope& env, float volume) {
    shapeSpan(s, env, volume);
}

void ClipSynth::seamLoop(std::vector<float>& s, size_t fade) {
    // The fade must fit twice, or the head being written would overlap the tail being read;
    // otherwise the samples stay as they are.
    if (fade == 0 || fade * 2 > s.size()) return;
    // With 1000 frames and a fade of 100, n is 900: new frame 0 is almost wholly old frame 900,
    // the natural successor of frame 899, and by frame 99 the original start has taken over.
    const size_t n = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        // Equal-power blend: uncorrelated noise keeps its loudness through the joint.
        s[i] = s[i] * std::sin(t * kTwoPi * 0.25f) + s[n + i] * std::cos(t * kTwoPi * 0.25f);
    }
    s.resize(n);
}

void ClipSynth::normalise(std::vector<float>& s, float peak) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    if (p <= 0) return;
    for (float& v : s)
        v *= peak / p;
}

void ClipSynth::normaliseRms(std::vector<float>& s, float level) {
    if (s.empty()) return;
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    const auto rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    if (rms <= 0) return;
    // Near zero tanh is almost a straight line, so a scaled 0.2 stays about 0.197, while 2.0 is
    // bent down to about 0.92. The bending leaves the final level slightly under `level` when
    // peaks are high.
    for (float& v : s)
        v = 0.95f * std::tanh(v * level / rms / 0.95f);
}

std::shared_ptr<AudioClip> ClipSynth::clip(std::string name, std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>(std::move(name), kRate, 1, 0);
    c->setSamples(std::move(samples));
    return c;
}

std::shared_ptr<AudioClip> ClipSynth::tone(std::string name, Waveform w, float frequency,
                                           float seconds, Envelope env, float volume) {
    std::vector<float> s(frames(seconds));
    synthesise(
        w, [frequency](size_t) { return frequency; }, s, kSeed);
    shape(s, env, volume);
    return clip(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::sweep(std::string name, Waveform w, float fromHz, float toHz,
                                            float seconds, Envelope env, float volume) {
    const size_t n = frames(seconds);
    std::vector<float> freq(n);
    const float ratio = fromHz > 0 && toHz > 0 ? toHz / fromHz : 1.f;
    for (size_t i = 0; i < n; ++i) {
        // Runs from 0 to 1 inclusive, so the last frame sounds at toHz; a single frame stays at
        // fromHz instead of dividing by 0.
        const float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        // Equal times give equal ratios: 100 to 400 Hz passes 200 Hz halfway, not 250. A ratio
        // needs both ends above 0, so otherwise the glide is linear.
        freq[i] =
            fromHz > 0 && toHz > 0 ? fromHz * std::pow(ratio, t) : fromHz + (toHz - fromHz) * t;
    }
    auto s = follow(w, std::move(freq), false);
    shape(s, env, volume);
    return clip(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::melody(std::string name, Waveform w,
                                             const std::vector<Note>& notes, Envelope env,
                                             float volume) {
    float length = 0;
    for (const Note& note : notes)
        length += std::max(0.f, note.seconds);
    // Every note is made in its place in the tune: a long one is never copied on the way.
    std::vector<float> all(frames(length), 0.f);
    float end = 0;
    for (const Note& note : notes) {
        // Note edges are rounded on the running total, so rounding never adds up.
        const size_t start = frames(end);
        // Moved on before the rest check, so a rest still takes up its time.
        end += std::max(0.f, note.seconds);
        if (note.frequency <= 0) continue;  // a rest stays silent
        // `end` repeats the sum that gave `length`, with the same clamp and order, so the last
        // note stops exactly at the buffer's end.
        const std::span<float> s(all.data() + start, frames(end) - start);
        synthesise(
            w, [hz = note.frequency](size_t) { return hz; }, s, kSeed);
        shapeSpan(s, env, volume);
    }
    return clip(std::move(name), std::move(all));
}

std::shared_ptr<AudioClip> ClipSynth::click() {
    Random noise(kSeed);
    // 1323 frames; by the last one the decay is down to about exp(−5.4), or 0.005.
    const size_t n = frames(0.03f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float decay = std::exp(-t * 180.f);
        s[i] = decay * (0.6f * noise.range(-1.f, 1.f) + 0.4f * std::sin(kTwoPi * 2000.f * t));
    }
    // A millisecond of attack and a short release: the click neither pops in nor out.
    shape(s, {0.001f, 0, 1, 0.004f});
    // Comes after the shaping, which lowers the loud first frames; the other way round the peak
    // would end below 0.8.
    normalise(s, 0.8f);
    return clip("Click", std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::winJingle() {
    // A 0.15 s note settles at 0.7 after 85 ms, holds until 100 ms and fades over its last 50 ms;
    // the final note holds longer.
    const std::vector<Note> notes = {
        {523.25f, 0.15f}, {659.25f, 0.15f}, {783.99f, 0.15f}, {1046.5f, 0.75f}};
    return melody("WinJingle", Waveform::Triangle, notes, {0.005f, 0.08f, 0.7f, 0.05f}, 0.8f);
}

std::shared_ptr<AudioClip> ClipSynth::loseJingle() {
    // Each note lies a semitone under the one before.
    const std::vector<Note> notes = {
        {392.f, 0.3f}, {370.f, 0.3f}, {349.23f, 0.3f}, {329.63f, 0.4f}};
    return melody("LoseJingle", Waveform::Saw, notes, {0.01f, 0.1f, 0.6f, 0.08f}, 0.5f);
}

}  // namespace hv
