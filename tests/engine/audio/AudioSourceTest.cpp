/*
 * Checks how a single audio source moves through its clip frame by frame, and how loud it is.
 * Tests build sources on the AudioTest fixture, step the engine in frames of 1/64 s and compare
 * time() with a count of frames. The recording device shows which changes of state are passed on
 * to the backend. A start made by play() costs one frame, so n steps after it give n - 1 frames of
 * play.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"

namespace hv {
namespace {

using Kind = RecordingAudioDevice::Kind;

class AudioSourceTest : public test::AudioTest {};

// A pitch of zero or below holds the position at 0 but leaves the source playing, so a position
// that stands still must not be taken for the end of the clip.
TEST_F(AudioSourceTest, PositionAdvancesByRealTimeTimesPitch) {
    struct Case {
        float pitch;
        float after16;  // seconds of play after 16 frames of 1/64 s
    };
    // The frame in which play() runs does not count: the clip starts at its first sample when
    // that frame's sound is mixed, so 16 frames hold 15 frames of play.
    const Case cases[] = {{1, 15 / 64.f}, {2, 30 / 64.f}, {0.5f, 7.5f / 64}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        AudioSource* s = source(4);
        s->pitch = c.pitch;
        s->play();
        h.step(16);
        EXPECT_FLOAT_EQ(s->time(), c.after16) << "pitch " << c.pitch;
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSounds) {
    AudioSource* s = source(4);
    s->play();
    Time::setTimeScale(0);
    h.step(32);
    EXPECT_FLOAT_EQ(s->time(), 31 / 64.f);
}

// The 0.5 s clip lasts 32 frames, so 39 frames of play take the looped source 7 frames into its
// second round, at 0.109 s. The wrap keeps that remainder instead of restarting at 0, and it sends
// no Stop; the single one counted comes from the source that ended.
TEST_F(AudioSourceTest, EndOfClipStopsOrWrapsWhenLooping) {
    AudioSource* once = source(0.5f);
    AudioSource* looped = source(0.5f);
    looped->loop = true;
    once->play();
    looped->play();
    h.step(40);  // 39 frames of play after the start: 0.609 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FLOAT_EQ(looped->time(), 39 / 64.f - 0.5f);
    EXPECT_EQ(device.count(Kind::Stop), 1) << "the device hears the natural end";
}

TEST_F(AudioSourceTest, GlobalPauseFreezesAllButSourcesThatIgnoreIt) {
    AudioSource* music = source(4);
    AudioSource* click = source(4);
    click->ignoreListenerPause = true;
    music->play();
    click->play();
    h.step(16);
    audio.setPaused(true);
    h.step(32);
    EXPECT_FLOAT_EQ(music->time(), 15 / 64.f);
    EXPECT_TRUE(music->isPlaying()) << "held, not stopped";
    EXPECT_FLOAT_EQ(click->time(), 47 / 64.f);
    EXPECT_EQ(audio.effectiveGain(*music), 0);
    EXPECT_GT(audio.effectiveGain(*click), 0);

    AudioSource* late = source(4);  // started during the pause: held from the start
    late->play();
    h.step(8);
    EXPECT_FLOAT_EQ(late->time(), 0);

    // The listener's static call clears the same pause that audio.setPaused(true) set. Music goes
    // on from 15/64 with all 16 frames counted, while the late source spends one frame on its
    // start.
    AudioListener::setPause(false);
    EXPECT_FALSE(AudioListener::pause());
    h.step(16);
    EXPECT_FLOAT_EQ(music->time(), 31 / 64.f);
    EXPECT_FLOAT_EQ(late->time(), 15 / 64.f) << "its start is the frame the pause let go";
}

TEST_F(AudioSourceTest, PauseUnpausePlayAndStop) {
    AudioSource* s = source(2);
    s->play();
    h.step(16);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    h.step(16);
    EXPECT_FLOAT_EQ(s->time(), 15 / 64.f);
    // Resuming costs no start frame: 15 frames before the pause plus 16 after it make 31.
    s->unPause();
    h.step(16);
    EXPECT_FLOAT_EQ(s->time(), 31 / 64.f);

    s->play();  // while playing: from the start
    EXPECT_FLOAT_EQ(s->time(), 0);
    h.step(8);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);

    // Carrying music between scenes: position set while stopped, then play.
    s->setTime(1.5f);
    s->play();
    h.step(16);
    EXPECT_FLOAT_EQ(s->time(), 1.5f + 15 / 64.f);
    s->setTime(99);
    EXPECT_FLOAT_EQ(s->time(), 2) << "clamped to the clip";
    s->setTime(-3);
    EXPECT_FLOAT_EQ(s->time(), 0);
    // Three setTime calls leave two seeks: the one to 1.5 s was made while the source was stopped,
    // with no sound to move.
    EXPECT_EQ(device.count(Kind::Seek), 2);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
    AudioSource* s = source(2);
    s->play();
    h.step(8);
    s->setClip(test::AudioTest::clipOf(1, "siren"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    s->play();
    EXPECT_EQ(device.events().back().clip, "siren");
    s->setClip(nullptr);
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->playOneShot(nullptr);
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheMainVoice) {
    AudioSource* s = source(4);
    s->playOneShot(clipOf(0.25f, "click"), 0.5f);
    s->playOneShot(clipOf(0.5f, "click"), 1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 2);
    EXPECT_EQ(device.count(Kind::OneShot, "click"), 2);
    // The frame they start in does not count: 16 more frames of 1/64 s end the 0.25 s one.
    h.step(16);
    EXPECT_EQ(s->oneShotCount(), 2) << "a frame short of the first one's end";
    h.step(1);
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_FLOAT_EQ(s->time(), 0);
    h.step(16);
    EXPECT_EQ(s->oneShotCount(), 0);
    s->playOneShot(clipOf(1, "click"));
    // stop() ends one-shots too, although the main voice was never started.
    s->stop();
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, ActivationPlaysOnAwakeAndDeactivationStops) {
    GameObject* g = createObject("Siren");
    // Unlike those from source(), this component keeps the default playOnAwake, so the object
    // stays inactive until the clip is set; activation then has something to play.
    g->setActive(false);
    auto* s = g->addComponent<AudioSource>();
    s->setClip(clipOf(4, "wail"));
    EXPECT_FALSE(s->isPlaying());
    g->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    h.step(16);
    g->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    EXPECT_EQ(device.count(Kind::Released), 1);
    g->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device.count(Kind::Play, "wail"), 2);
}

TEST_F(AudioSourceTest, DistanceAttenuationBlendsWithSpatialBlend) {
    GameObject* ears = createObject("Ears");
    ears->addComponent<AudioListener>();
    AudioSource* s = source();
    s->minDistance = 2;
    s->maxDistance = 20;
    s->volume = 0.8f;
    struct Case {
        float distance, blend, gain;
    };
    // At full blend the gain is volume * min / d, with d held between 2 and 20: at 40 m it is 0.8
    // * 2 / 20 = 0.08.
    const Case cases[] = {
        {1, 1, 0.8f},             // inside minDistance: full volume
        {4, 1, 0.4f},             // min / d
        {40, 1, 0.08f},           // attenuation stops at maxDistance
        {4, 0, 0.8f},             // 2D: distance ignored
        {4, 0.5f, 0.8f * 2 / 3},  // halfway blend halves the roll-off: 2 / (2 + 0.5 * 2)
    };
    for (const Case& c : cases) {
        s->transform().setPosition({c.distance, 0, 0});
        s->spatialBlend = c.blend;
        EXPECT_NEAR(s->gainAt(ears->transform().position()), c.gain, 1e-5f)
            << c.distance << " " << c.blend;
    }
    s->mute = true;
    EXPECT_EQ(s->gainAt({}), 0);
    s->mute = false;
    s->play();
    audio.setVolume(0.5f);
    s->spatialBlend = 0;
    // effectiveGain also applies the system's volume: 0.8 * 0.5 = 0.4. The source still stands 4 m
    // away, but a blend of 0 leaves distance out.
    EXPECT_NEAR(audio.effectiveGain(*s), 0.4f, 1e-5f);
}

}  // namespace
}  // namespace hv
