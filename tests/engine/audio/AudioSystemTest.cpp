/*
 * Checks what the audio system does across several sources: keeping the lists of enabled listeners
 * and sources, passing changes to the device, and sharing out a limited number of voices. A source
 * keeps its own position and playing state, so losing its voice silences it without stopping it.
 * Voices are shared out during a step, so the voice test steps the engine before reading them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"

namespace hv {
namespace {

using Kind = RecordingAudioDevice::Kind;

class AudioSystemTest : public test::AudioTest {};

TEST_F(AudioSystemTest, ListsFollowActivationAndDestruction) {
    GameObject* cam = createObject("Camera");
    auto* ears = cam->addComponent<AudioListener>();
    auto* zoom = cam->addComponent<AudioSource>();
    auto* second = createObject("Spare")->addComponent<AudioListener>();
    EXPECT_EQ(audio.listener(), ears);
    EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{zoom});
    cam->setActive(false);
    EXPECT_TRUE(audio.sources().empty());
    EXPECT_EQ(audio.listener(), second);
    // Coming back puts the camera's listener behind the spare one, because the order is by when
    // each was enabled, not created.
    cam->setActive(true);
    EXPECT_EQ(audio.listener(), second) << "the listener enabled first hears";
    destroy(cam);
    h.step();
    EXPECT_TRUE(audio.sources().empty());
    EXPECT_EQ(audio.listeners().size(), 1u);
}

// No step runs between the four calls, so each must report to the device at once rather than at
// the next frame.
TEST_F(AudioSystemTest, DeviceIsToldAndUpdatedEveryFrame) {
    AudioSource* s = source(1);
    s->play();
    s->pause();
    s->unPause();
    s->stop();
    std::vector<Kind> kinds;
    for (const auto& e : device.events())
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop}));
    EXPECT_EQ(device.events().front().object, "Speaker");
    const int before = device.updates();
    h.step(3);
    EXPECT_EQ(device.updates(), before + 3);
    s->stop();  // already stopped: nothing to tell
    EXPECT_EQ(device.count(Kind::Stop), 1);
}

// Installing a device brings it up to date: the paused source is sent both Play and Pause, hence
// two plays and one pause, and the stopped one sends nothing.
TEST_F(AudioSystemTest, ANewDeviceHearsWhatIsAlreadyPlaying) {
    AudioSource* playing = source(2);
    AudioSource* paused = source(2);
    source(2);  // stopped
    playing->play();
    paused->play();
    paused->pause();
    RecordingAudioDevice& fresh = RecordingAudioDevice::install();
    EXPECT_EQ(fresh.count(Kind::Play), 2);
    EXPECT_EQ(fresh.count(Kind::Pause), 1);
}

TEST_F(AudioSystemTest, TheVoiceCapSilencesTheQuietestAndGivesTheirVoicesBack) {
    createObject("Ears")->addComponent<AudioListener>();
    audio.setVoiceCap(3);
    // Looping sources along a line from the listener; the last is muted.
    const float metres[] = {2, 40, 5, 20, 10, 1};
    std::vector<AudioSource*> s;
    for (float m : metres) {
        AudioSource* a = source(10);
        a->loop = true;
        a->spatialBlend = 1;
        a->transform().setPosition({m, 0, 0});
        a->play();
        s.push_back(a);
    }
    s[5]->mute = true;
    auto voiced = [&] {
        std::vector<bool> v;
        for (AudioSource* a : s)
            v.push_back(a->hasVoice());
        return v;
    };
    // All six were started, so three lose their voice here. The muted source is the nearest at 1
    // m, yet its gain of 0 ranks it last.
    h.step();
    EXPECT_EQ(voiced(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(device.count(Kind::VoiceLost), 3);
    EXPECT_EQ(audio.voicesInUse(), 3);
    EXPECT_TRUE(s[1]->isPlaying()) << "a source without a voice plays on";

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<bool> voiced;
    };
    // Each step builds on the state left by the one before. At 4.8 m against 5 m a source is only
    // about 4% louder, too little to take a voice that is held, which keeps voices from flipping
    // back and forth. Once the one-shot has ended neither of the two holds a voice, so the 4.8 m
    // source wins.
    const Step steps[] = {
        {"the farthest comes nearest",
         [&] {
             s[1]->transform().setPosition({1, 0, 0});
         },
         {true, true, true, false, false, false}},
        {"a hair nearer than one with a voice is not enough",
         [&] {
             s[4]->transform().setPosition({4.8f, 0, 0});
         },
         {true, true, true, false, false, false}},
        {"a one-shot takes a voice from the quietest",
         [&] { s[0]->playOneShot(clipOf(0.5f, "knock")); },
         {true, true, false, false, false, false}},
        {"the one-shot over, its voice goes to the loudest waiting",
         [&] { h.step(40); },
         {true, true, false, false, true, false}},
        {"no cap", [&] { audio.setVoiceCap(0); }, {true, true, true, true, true, true}},
    };
    for (const Step& st : steps) {
        device.clear();
        h.step(4);
        // The 10 s clip does not wrap in the 66 frames of this test, so a larger time proves that
        // the source kept moving, with or without a voice.
        const float before = s[1]->time();
        st.act();
        h.step();
        EXPECT_EQ(voiced(), st.voiced) << st.what;
        for (const auto& e : device.events()) {
            if (e.kind != Kind::Play) continue;
            EXPECT_GT(e.time, 0) << st.what << ": a voice comes back where its loop stands";
        }
        EXPECT_GT(s[1]->time(), before) << st.what;
    }
    EXPECT_EQ(audio.mostVoicesInUse(), 6);
}

// Uses no fixture, because AudioTest would install the audio system before the source exists. The
// clip of 64 frames at 64 Hz lasts 1 s.
TEST(AudioSystemInstallTest, InstallAdoptsEnabledSourcesAndModelWorksWithoutIt) {
    test::Harness h(1.f / 64.f);
    auto* s = createObject("Early")->addComponent<AudioSource>();
    s->setClip(std::make_shared<AudioClip>("c", 64, 1, 64));
    s->play();
    h.step(8);  // no audio system: nothing advances the model
    EXPECT_FLOAT_EQ(s->time(), 0);
    AudioSystem& audio = AudioSystem::install(h.engine());
    EXPECT_EQ(&audioSystem(), &audio);
    EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{s});
    h.step(8);
    EXPECT_FLOAT_EQ(s->time(), 7 / 64.f) << "the first frame it is heard in is its start";
    h.engine().world().clear();
}

}  // namespace
}  // namespace hv
