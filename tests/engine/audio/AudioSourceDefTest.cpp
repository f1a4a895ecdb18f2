// A source set up from its definition plays its clip as the definition says: looped or once,
// at its pitch, heard at its volume, blend, distances and bus, and only when its owner starts it.

#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSourceDef.h"

namespace hv {
namespace {

class AudioSourceDefTest : public test::AudioTest {};

TEST_F(AudioSourceDefTest, PlaysItsClipAsDefinedOnceStarted) {
    Resources& res = h.engine().resources();
    res.registerAsset("sound/half", [] { return clipOf(0.5f, "half"); });
    createObject("Ears")->addComponent<AudioListener>();

    struct Case {
        const char* what;
        AudioSourceDef def;
        bool hasClip;
        float gain;    // heard by ears 20 m away once playing
        bool playing;  // after 40 frames: 39 frames of play, 0.609 s at pitch 1
        float time;    // the play position then
    };
    const Case cases[] = {
        {"a positioned engine loop at double pitch",
         {.clip = "sound/half",
          .volume = 0.4f,
          .pitch = 2,
          .loop = true,
          .spatialBlend = 1,
          .minDistance = 5,
          .maxDistance = 120},
         true,
         0.4f * 5 / 20,
         true,
         std::fmod(78 / 64.f, 0.5f)},
        {"a plain bed on the ambience bus",
         {.clip = "sound/half", .volume = 0.8f, .loop = true, .bus = AudioBus::Ambience},
         true,
         0.8f * 0.5f,
         true,
         39 / 64.f - 0.5f},
        {"music attenuated no further than its largest distance",
         {.clip = "sound/half",
          .loop = true,
          .spatialBlend = 1,
          .minDistance = 2,
          .maxDistance = 10,
          .bus = AudioBus::Music},
         true,
         0.2f * 0.7f,
         true,
         39 / 64.f - 0.5f},
        {"a knock that plays once", {.clip = "sound/half"}, true, 1, false, 0},
        {"a clip that is not there", {.clip = "sound/none"}, false, 0, false, 0},
        {"a source given its clip later", {.volume = 0.5f}, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = createObject("Speaker");
        g->transform().setPosition({20, 0, 0});
        AudioSource* s = addAudioSource(*g, c.def);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip() != nullptr, c.hasClip);
        if (c.hasClip) {
            EXPECT_EQ(s->clip(), res.load<AudioClip>(c.def.clip));
        }
        g->setActive(false);  // a car put away and brought back
        g->setActive(true);
        h.step();
        EXPECT_FALSE(s->isPlaying()) << "waits for its owner";
        s->play();
        EXPECT_EQ(s->isPlaying(), c.hasClip);
        EXPECT_NEAR(audio.effectiveGain(*s), c.gain, 1e-5f);
        h.step(40);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-5f);
        destroy(g);
        h.step();
    }
}

}  // namespace
}  // namespace hv
