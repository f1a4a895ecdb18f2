// The OpenAL device under OpenAL Soft's null output: plays, stops, pauses, and survives having
// no device at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

// Runs the engine with a real OpenAlDevice on a silent output. The audio system owns the device,
// and the fixture keeps a plain pointer to read its voice and error counts. Tests build sources
// with source(), then step the harness so that their requests reach the device before counting.
class OpenAl : public EngineTest {
protected:
    void SetUp() override {
        // Must be set before the device is constructed, since OpenAL Soft reads its driver list
        // when it initialises.
        setenv("ALSOFT_DRIVERS", "null", 1);
        auto d = std::make_unique<OpenAlDevice>();
        // Skipping in SetUp also keeps the test body from running, so the null device pointer is
        // never used.
        if (!d->available()) GTEST_SKIP() << "OpenAL Soft has no null output here";
        device = d.get();
        AudioSystem::install(engine()).setDevice(std::move(d));
        createObject("Ears")->addComponent<AudioListener>();
    }
    AudioSource* source(float seconds = 2, bool loop = false) {
        auto* s = createObject("Speaker")->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        auto clip = std::make_shared<AudioClip>("tone", 22050, 1, size_t(22050 * seconds));
        std::vector<float> samples(clip->frameCount());
        // A square wave that flips sign every 50 samples: 22050 / 100 gives a tone of 220.5 Hz.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i / 50) % 2 ? 0.5f : -0.5f;
        clip->setSamples(std::move(samples));
        s->setClip(clip);
        return s;
    }
    OpenAlDevice* device = nullptr;
};

TEST_F(OpenAl, PlaysAndStopsWithoutErrors) {
    AudioSource* s = source();
    s->play();
    h.step(2);
    EXPECT_EQ(device->playingVoiceCount(), 1);
    s->stop();
    h.step(1);
    EXPECT_EQ(device->playingVoiceCount(), 0);
    EXPECT_EQ(device->errorCount(), 0);
}

TEST_F(OpenAl, GlobalAndApplicationPauseHoldVoicesAndResumeThem) {
    // Both loop, so neither voice can run out while the test holds and resumes them.
    AudioSource* music = source(2, true);
    AudioSource* menu = source(2, true);
    menu->ignoreListenerPause = true;
    music->play();
    menu->play();
    h.step(1);
    ASSERT_EQ(device->playingVoiceCount(), 2);

    AudioListener::setPause(true);
    h.step(3);  // the held voice glides to silence before OpenAL pauses it
    EXPECT_EQ(device->playingVoiceCount(), 1) << "only the source that ignores the pause";
    AudioListener::setPause(false);
    h.step(1);
    EXPECT_EQ(device->playingVoiceCount(), 2);

    // Unlike the listener's pause, the application's also holds the source that ignores the
    // former, so the count drops to zero rather than one.
    engine().applicationPause(true);
    h.step(1);
    EXPECT_EQ(device->playingVoiceCount(), 0);
    engine().applicationPause(false);
    h.step(1);
    EXPECT_EQ(device->playingVoiceCount(), 2);
    EXPECT_EQ(device->errorCount(), 0);
}

TEST_F(OpenAl, OneShotsFinishAndFreeTheirVoices) {
    AudioSource* s = source(0.05f);
    auto click = s->clip();
    s->playOneShot(click, 0.5f);
    s->playOneShot(click, 0.5f);
    h.step(1);
    // Two one-shots of the same clip on one source overlap, each with its own voice.
    EXPECT_EQ(device->voiceCount(), 2);
    // The null output mixes in real time: wait for the 50 ms clip to end.
    for (int i = 0; i < 200 && device->voiceCount() > 0; ++i) {
        // Up to 200 waits of 5 ms allow at least a second for a 50 ms clip, and the limit keeps a
        // stuck voice from hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h.step(1);
    }
    EXPECT_EQ(device->voiceCount(), 0);
    EXPECT_EQ(device->errorCount(), 0);
}

TEST_F(OpenAl, DestroyedSourcesReleaseTheirVoices) {
    AudioSource* s = source();
    s->play();
    h.step(1);
    ASSERT_EQ(device->voiceCount(), 1);
    // The source goes with its object, so s must not be used after this; the check goes through
    // the device alone.
    destroy(&s->gameObject());
    h.step(1);
    EXPECT_EQ(device->voiceCount(), 0);
}

// A plain test without the fixture, because it needs a device that fails to open. The unavailable
// device is installed all the same, and playing, one-shots and pausing must then run without
// creating voices.
TEST(OpenAlMissing, NoDeviceMeansSilenceAndOneLogLine) {
    Harness h;
    auto d = std::make_unique<OpenAlDevice>("no such sound card");
    EXPECT_FALSE(d->available());
    OpenAlDevice* device = d.get();
    AudioSystem::install(h.engine()).setDevice(std::move(d));
    auto* s = createObject("Speaker")->addComponent<AudioSource>();
    s->setClip(ClipSynth::click());
    s->play();
    s->playOneShot(s->clip());
    h.engine().applicationPause(true);
    h.step(3);
    EXPECT_EQ(device->voiceCount(), 0);
    int lines = 0;
    // Counts only lines that begin with "audio:"; three steps and several requests must not repeat
    // the message.
    for (const std::string& l : h.engine().log().lines())
        if (l.find("audio:") == 0) ++lines;
    EXPECT_EQ(lines, 1);
    h.engine().world().clear();
}

}  // namespace
}  // namespace hv::test
