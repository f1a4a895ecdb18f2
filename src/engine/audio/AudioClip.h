#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace hv {

/// PCM sound: interleaved float samples in −1..1 at a sample rate, 1 or 2 channels.
/// version() grows when the samples change, so a device can re-upload lazily.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    /// `frames` frames of silence (a frame holds one sample per channel). Sample rates below 1
    /// count as 1; channel counts are clamped to 1..2.
    AudioClip(std::string clipName, int sampleRate, int channels, size_t frames);

    std::string name;

    /// Samples per second per channel.
    int frequency() const { return rate_; }
    /// 1 mono, 2 stereo (interleaved left, right).
    int channels() const { return channels_; }
    /// Frames (samples per channel).
    size_t frameCount() const { return channels_ ? samples_.size() / channels_ : 0; }
    /// Seconds.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(rate_); }

    /// Interleaved samples.
    const std::vector<float>& samples() const { return samples_; }
    /// Replaces the samples (interleaved; a trailing partial frame is dropped).
    void setSamples(std::vector<float> s);
    /// Interleaved 16-bit samples (clamped), the usual device upload format.
    std::vector<int16_t> toPcm16() const;
    /// Largest absolute sample value.
    float peak() const;
    /// Root mean square of all samples.
    float rms() const;

    /// Grows when the samples change.
    uint64_t version() const { return version_; }

private:
    std::vector<float> samples_;
    int rate_ = 22050;
    int channels_ = 1;
    uint64_t version_ = 1;
};

}  // namespace hv
