/*
 * Holds interleaved samples and derives 16-bit output and level measurements from them, with rate
 * and channel count clamped at construction.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace hv {

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, size_t frames)
    : name(std::move(clipName)),
      rate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)) {
    samples_.assign(frames * channels_, 0.f);
}

void AudioClip::setSamples(std::vector<float> s) {
    // Drops a partial frame: 7 stereo samples become 6, so left and right stay paired.
    s.resize(s.size() - s.size() % channels_);
    samples_ = std::move(s);
    ++version_;
}

std::vector<int16_t> AudioClip::toPcm16() const {
    std::vector<int16_t> out(samples_.size());
    // Clamping first keeps the result within −32767..32767, so the narrowing cast cannot overflow.
    for (size_t i = 0; i < samples_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.f, 1.f) * 32767.f));
    return out;
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (samples_.empty()) return 0;
    // Summing in double limits the rounding error over long clips.
    double sum = 0;
    for (float s : samples_)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace hv
