/*
 * Measures interleaved stereo and writes it to disk. The functions share no state and read the
 * samples as left and right pairs, leaving out an odd sample at the end. measureStereo() sums up a
 * whole stretch, findClicks() compares short blocks with their neighbours to place sudden jumps in
 * time, and writeStereoWav() stores the samples as 16-bit integers.
 */
#include "engine/audio/SoundStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace hv {

float SoundStats::dbfs(float level) {
    // The limit is −120 dB itself, so the result has no jump there; half of full scale gives about
    // −6.
    return level > 1e-6f ? 20.f * std::log10(level) : -120.f;
}

SoundStats measureStereo(const std::vector<float>& s, int rate) {
    SoundStats out;
    const size_t frames = s.size() / 2;
    if (frames == 0 || rate <= 0) return out;
    out.seconds = static_cast<float>(frames) / static_cast<float>(rate);
    double ll = 0, rr = 0, lr = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double l = s[2 * i], r = s[2 * i + 1];
        ll += l * l;
        rr += r * r;
        lr += l * r;
        out.peak = std::max({out.peak, std::fabs(s[2 * i]), std::fabs(s[2 * i + 1])});
        if (i > 0)
            for (size_t c = 0; c < 2; ++c)
                out.largestStep =
                    std::max(out.largestStep, std::fabs(s[2 * i + c] - s[2 * (i - 1) + c]));
    }
    out.rms = static_cast<float>(std::sqrt((ll + rr) / (2.0 * static_cast<double>(frames))));
    // The means are not taken out, so a constant offset counts as likeness; channels of opposite
    // sign give −1.
    out.correlation = ll > 0 && rr > 0 ? static_cast<float>(lr / std::sqrt(ll * rr)) : 0.f;
    // The quietest tenth of a second, stepping by a twentieth.
    const auto window = static_cast<size_t>(std::max(1, rate / 10));
    // Starting from the overall rms gives sound shorter than one window a sensible value.
    out.quietestRms = out.rms;
    // At 44100 Hz the window is 4410 frames and the step 2206. The + 1 keeps the step above half a
    // window, so a gap may be caught only in part.
    for (size_t from = 0; from + window <= frames; from += window / 2 + 1) {
        double sum = 0;
        for (size_t i = from; i < from + window; ++i)
            sum += static_cast<double>(s[2 * i]) * s[2 * i] +
                   static_cast<double>(s[2 * i + 1]) * s[2 * i + 1];
        out.quietestRms =
            std::min(out.quietestRms,
                     static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(window)))));
    }
    return out;
}

std::vector<float> findClicks(const std::vector<float>& s, int rate, const ClickRule& rule) {
    std::vector<float> out;
    const size_t frames = s.size() / 2;
    const auto block =
        static_cast<size_t>(std::max(2.f, rule.blockSeconds * static_cast<float>(rate)));
    // A block is judged against one on each side, so the first and last never report; at 44100 Hz
    // a block is 220 frames and 660 are needed.
    if (rate <= 0 || frames < 3 * block) return out;
    // The largest step of each block and channel; a block's first step reaches back into the
    // block before, so a jump on a block's edge is not missed.
    const size_t blocks = frames / block;
    std::vector<float> steps(blocks * 2, 0.f);
    for (size_t i = 1; i < blocks * block; ++i)
        for (size_t c = 0; c < 2; ++c) {
            float& st = steps[2 * (i / block) + c];
            st = std::max(st, std::fabs(s[2 * i + c] - s[2 * (i - 1) + c]));
        }
    for (size_t b = 1; b + 1 < blocks; ++b)
        for (size_t c = 0; c < 2; ++c) {
            const float st = steps[2 * b + c];
            const float around = 0.5f * (steps[2 * (b - 1) + c] + steps[2 * (b + 1) + c]);
            // With 0.01 on both sides, a step of 0.05 passes 3 × 0.01 and is a click. A burst that
            // goes on (0, 0.3, 0.3) must beat 3 × 0.15 and is not. Beside silence the average is 0
            // and `floor` alone decides.
            if (st >= rule.floor && st > rule.ratio * around) {
                // The time is the block's start, not the jump's own frame; the break keeps a click
                // in both channels to one entry.
                out.push_back(static_cast<float>(b * block) / static_cast<float>(rate));
                break;
            }
        }
    return out;
}

bool writeStereoWav(const std::string& path, const std::vector<float>& s, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Bytes go out lowest first, as WAV wants, whatever the machine's own order.
    auto u32 = [&](uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        f.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        f.write(b, 2);
    };
    const auto bytes = static_cast<uint32_t>(s.size() / 2 * 2 * sizeof(int16_t));
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // integer PCM
    u16(2);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: a frame is two channels of two bytes, hence the 4 here and below.
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // Clamped before scaling, so louder samples flatten at ±32767 instead of wrapping round in 16
    // bits.
    for (size_t i = 0; i < s.size() / 2 * 2; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(std::lround(std::clamp(s[i], -1.f, 1.f) * 32767.f))));
    return static_cast<bool>(f);
}

}  // namespace hv
