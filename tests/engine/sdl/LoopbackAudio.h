#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// The real mixer without a sound card: OpenAL Soft's loopback device mixes each frame's
/// length of sound into memory, so a test reads exactly what a listener would hear.
class LoopbackAudioTest : public EngineTest {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        auto d = std::make_unique<OpenAlDevice>(OpenAlDevice::Loopback{kRate, true});
        if (!d->available()) GTEST_SKIP() << "this OpenAL cannot mix into memory";
        device = d.get();
        AudioSystem::install(engine()).setDevice(std::move(d));
        ears = createObject("Ears");
        ears->addComponent<AudioListener>();
    }

    /// A steady sine of `hz` at `amplitude` for `seconds`, mono at the mixer's rate (no fade
    /// of its own, so any click heard is the mixer's).
    static std::shared_ptr<AudioClip> sine(float seconds, float hz = 441, float amplitude = 0.5f) {
        auto clip = std::make_shared<AudioClip>("sine", kRate, 1, 0);
        std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)));
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
        clip->setSamples(std::move(s));
        return clip;
    }
    AudioSource* speaker(std::shared_ptr<AudioClip> clip, bool loop = false,
                         AudioBus bus = AudioBus::Effects) {
        auto* s = createObject("Speaker")->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        s->bus = bus;
        s->setClip(std::move(clip));
        return s;
    }

    /// Interleaved stereo mixed so far.
    const std::vector<float>& heard() const { return device->capture(); }
    size_t heardFrames() const { return heard().size() / 2; }

    /// Largest jump between neighbouring samples of either channel in frames [from, to).
    float largestStep(size_t from = 0, size_t to = SIZE_MAX) const {
        const std::vector<float>& s = heard();
        to = std::min(to, heardFrames());
        float step = 0;
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
            for (size_t c = 0; c < 2; ++c)
                step = std::max(step, std::fabs(s[2 * i + c] - s[2 * (i - 1) + c]));
        return step;
    }
    /// Root mean square of one channel (0 left, 1 right) over frames [from, to).
    float rms(size_t channel, size_t from = 0, size_t to = SIZE_MAX) const {
        const std::vector<float>& s = heard();
        to = std::min(to, heardFrames());
        double sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += static_cast<double>(s[2 * i + channel]) * s[2 * i + channel];
        return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
    }
    /// First and one past the last frame louder than `floor` in either channel.
    std::pair<size_t, size_t> soundingSpan(float floor = 1e-4f) const {
        const std::vector<float>& s = heard();
        size_t first = SIZE_MAX, last = 0;
        for (size_t i = 0; i < heardFrames(); ++i)
            if (std::fabs(s[2 * i]) > floor || std::fabs(s[2 * i + 1]) > floor) {
                first = std::min(first, i);
                last = i + 1;
            }
        return {first == SIZE_MAX ? 0 : first, last};
    }

    OpenAlDevice* device = nullptr;
    GameObject* ears = nullptr;
};

}  // namespace hv::test
