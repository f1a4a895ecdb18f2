#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// An engine with the audio system and a recording device, stepping 1/64 s frames so play
/// positions add up exactly.
class AudioTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 64.f;
    Harness h{kDt};
    AudioSystem& audio = AudioSystem::install(h.engine());
    RecordingAudioDevice& device = RecordingAudioDevice::install();

    /// A silent mono clip of `seconds` (a multiple of 1/64 s keeps the arithmetic exact).
    static std::shared_ptr<AudioClip> clipOf(float seconds, const char* name = "clip") {
        return std::make_shared<AudioClip>(name, 6400, 1, static_cast<size_t>(seconds * 6400));
    }
    AudioSource* source(float seconds = 1, bool playOnAwake = false) {
        GameObject* g = createObject("Speaker");
        auto* s = g->addComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->setClip(clipOf(seconds));
        return s;
    }
    void TearDown() override { h.engine().world().clear(); }
};

}  // namespace hv::test
