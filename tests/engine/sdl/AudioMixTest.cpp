// The mixer as a listener hears it, through OpenAL Soft's loopback device: clips play their
// whole length, nothing starts, stops or pauses with a click, the music crosses a scene switch
// unbroken, the buses hold their levels, and a sound to the right comes from the right.

#include <cmath>
#include <functional>
#include <string>

#include "LoopbackAudio.h"
#include "engine/audio/SoundStats.h"
#include "engine/core/GameObject.h"

namespace hv::test {
namespace {

using AudioMix = LoopbackAudioTest;

// A 441 Hz sine at 0.5 moves at most 0.029 between samples at 48 kHz; a cut moves up to 0.5.
constexpr float kNoClick = 0.04f;

TEST_F(AudioMix, ClipsStartedMidFramePlayTheirWholeLength) {
    const float seconds = 0.11f;  // not a whole number of frames
    const std::pair<const char*, std::function<void(AudioSource&)>> starts[] = {
        {"play", [](AudioSource& s) { s.play(); }},
        {"one-shot", [](AudioSource& s) { s.playOneShot(s.clip()); }},
    };
    for (const auto& [what, start] : starts) {
        device->clearCapture();
        AudioSource* s = speaker(sine(seconds));
        start(*s);
        h.step(20);
        const auto [first, last] = soundingSpan();
        EXPECT_NEAR(static_cast<float>(last - first) / kRate, seconds, 0.002f) << what;
        // ... at full level to the end: a voice stopped early would fade before its last 5 ms.
        const float middle = rms(0, first + 2400, first + 3600);
        EXPECT_GT(rms(0, last - 240, last), 0.9f * middle) << what;
        destroy(&s->gameObject());
        h.step(2);
    }
}

TEST_F(AudioMix, StartsStopsPausesAndSwitchesGlideWithoutClicks) {
    struct Case {
        const char* what;
        std::function<void(AudioSource*&)> act;
        bool soundingAfter;
    };
    const Case cases[] = {
        {"stop", [](AudioSource*& s) { s->stop(); }, false},
        {"pause", [](AudioSource*& s) { s->pause(); }, false},
        {"global pause", [](AudioSource*&) { AudioListener::setPause(true); }, false},
        {"restart", [](AudioSource*& s) { s->play(); }, true},
        {"jump", [](AudioSource*& s) { s->setTime(0.37f); }, true},
        {"new clip",
         [](AudioSource*& s) {
             s->setClip(sine(1, 330, 0.4f));
             s->play();
         },
         true},
        {"object gone",
         [this](AudioSource*& s) {
             destroy(&s->gameObject());
             s = nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        AudioSource* s = speaker(sine(1), true);
        s->play();
        h.step(10);
        c.act(s);
        h.step(10);
        const size_t end = heardFrames();
        EXPECT_LT(largestStep(), kNoClick) << c.what;
        EXPECT_EQ(rms(0, end - 800, end) > 0.05f, c.soundingAfter) << c.what;
        // Back from the pause, the sound comes in as gently as it went.
        AudioListener::setPause(false);
        if (s && s->isPaused()) s->unPause();
        device->clearCapture();
        h.step(10);
        EXPECT_LT(largestStep(), kNoClick) << c.what << ", then resumed";
        if (s) destroy(&s->gameObject());
        h.step(5);
        device->clearCapture();
    }
}

TEST_F(AudioMix, ALoopThatStartsAtItsCrestGlidesIn) {
    // A cosine at 0.5: its first sample is its crest, as a loop cut from a running tone.
    auto crest = std::make_shared<AudioClip>("crest", kRate, 1, 0);
    std::vector<float> s(kRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::cos(2.0f * 3.14159265f * 441.f * static_cast<float>(i) / kRate);
    crest->setSamples(std::move(s));
    // Played from where it stands, `blend` of the way from the ears to `at`.
    auto placed = [](float blend, Vector3 at) {
        return [blend, at](AudioSource& a) {
            a.spatialBlend = blend;
            a.minDistance = 2;
            a.transform().setPosition(at);
            a.play();
        };
    };
    const std::pair<const char*, std::function<void(AudioSource&)>> starts[] = {
        {"play", [](AudioSource& a) { a.play(); }},
        {"a new clip, then play",
         [&](AudioSource& a) {
             a.setClip(nullptr);
             a.setClip(crest);
             a.play();
         }},
        {"part way to its object", placed(0.3f, {0, 0, 6})},
        {"placed beside the ears", placed(1, {2, 0, 0})},
        {"jump into the middle while playing", [](AudioSource& a) { a.setTime(0.2505f); }},
        {"play from the middle",
         [](AudioSource& a) {
             a.stop();
             a.setTime(0.5f);
             a.play();
         }},
    };
    for (const auto& [what, start] : starts) {
        AudioSource* a = speaker(crest, true);
        if (std::string(what).find("middle") != std::string::npos) {
            a->play();
            h.step(10);
        }
        device->clearCapture();
        start(*a);
        h.step(10);
        EXPECT_LT(largestStep(), kNoClick) << what;
        const size_t end = heardFrames();
        EXPECT_GT(rms(0, end - 2400, end) + rms(1, end - 2400, end), 0.1f) << what << ": heard";
        destroy(&a->gameObject());
        h.step(4);
    }
}

TEST_F(AudioMix, MusicCrossesASceneSwitchWithoutAGapOrARepeat) {
    auto music = sine(1);
    AudioSource* menu = speaker(music, true, AudioBus::Music);
    menu->play();
    h.step(30);
    const float steady = rms(0, heardFrames() - 4800, heardFrames());
    const float savedAt = menu->time();
    // The scene goes; the next one's music source continues from the saved time.
    destroy(&menu->gameObject());
    h.step(1);
    AudioSource* garage = speaker(music, true, AudioBus::Music);
    garage->setTime(savedAt);
    garage->play();
    h.step(20);
    // After the first mixing period, in which the music glides in, no 5 ms goes quiet.
    for (size_t from = 960; from + 240 <= heardFrames(); from += 240)
        ASSERT_GT(rms(0, from, from + 240), 0.8f * steady) << "a gap at " << from / 48 << " ms";
    EXPECT_LT(largestStep(), kNoClick);
    // The voice has played since the first sample heard; the new source knows where it is.
    const float played = static_cast<float>(heardFrames()) / kRate;
    EXPECT_NEAR(garage->time(), std::fmod(played, 1.f), 0.02f)
        << "the music went on where it was, not from the saved time again";
}

TEST_F(AudioMix, BusesSetLevelsAndMutes) {
    struct Case {
        AudioBus bus;
        float level;
        bool muted;
    };
    const Case cases[] = {
        {AudioBus::Effects, 1.0f, false},
        {AudioBus::Music, 0.5f, false},
        {AudioBus::Ui, 0.25f, false},
        {AudioBus::Ambience, 0.8f, true},
    };
    auto& audio = AudioSystem::install(engine());
    float full = 0;
    for (const Case& c : cases) {
        audio.setBusLevel(c.bus, c.level);
        audio.setBusMuted(c.bus, c.muted);
        AudioSource* s = speaker(sine(1), false, c.bus);  // music would linger for a take-over
        s->play();
        h.step(12);
        const float level = rms(0, heardFrames() - 4800, heardFrames());
        if (c.bus == AudioBus::Effects) full = level;
        EXPECT_NEAR(level, c.muted ? 0.f : c.level * full, 0.02f * full) << static_cast<int>(c.bus);
        destroy(&s->gameObject());
        h.step(4);
        device->clearCapture();
    }
    EXPECT_GT(full, 0.1f);
}

TEST_F(AudioMix, PositionedSoundsPanAndFadeWithDistance) {
    struct Case {
        Vector3 at;
        float rightOverLeft;  // rms of the right channel over the left one, within 25 %
        float level;          // both channels over those at 2 m ahead, within 10 %
    };
    // The listener looks along +z; +x is to its right. Reference distance 2 m.
    const Case cases[] = {
        {{0, 0, 2}, 1.0f, 1.0f},
        {{2, 0, 0}, 0, 1.0f},  // 0: right only (checked as "much louder")
        {{-2, 0, 0}, -1, 1.0f},
        {{0, 0, 8}, 1.0f, 0.25f},
        {{0, 0, 400}, 1.0f, 2.f / 100},  // clamped at max distance 100
    };
    float ahead = 0;
    for (const Case& c : cases) {
        AudioSource* s = speaker(sine(1), true);
        s->spatialBlend = 1;
        s->minDistance = 2;
        s->maxDistance = 100;
        s->transform().setPosition(c.at);
        s->play();
        h.step(12);
        const size_t end = heardFrames();
        const float left = rms(0, end - 4800, end), right = rms(1, end - 4800, end);
        const float level = std::hypot(left, right);
        if (ahead == 0) ahead = level;
        if (c.rightOverLeft > 0)
            EXPECT_NEAR(right / left, c.rightOverLeft, 0.25f * c.rightOverLeft) << c.at.x;
        else if (c.rightOverLeft == 0)
            EXPECT_GT(right, 3 * left) << "a source on the right";
        else
            EXPECT_GT(left, 3 * right) << "a source on the left";
        // OpenAL Soft's stereo panning is not quite constant-power: levels are compared
        // straight ahead only.
        if (c.at.x == 0) {
            EXPECT_NEAR(level / ahead, c.level, 0.1f * c.level) << c.at.z;
        }
        destroy(&s->gameObject());
        h.step(4);
        device->clearCapture();
    }
}

TEST_F(AudioMix, TheVoiceCapLetsTheQuietestGoAndComeBackWithoutAClick) {
    AudioSystem& audio = AudioSystem::install(engine());
    audio.setVoiceCap(2);
    // Whole numbers of cycles in a tenth of a second: each tone is measured apart from the
    // others over 4800 frames.
    const float hz[] = {110, 220, 330};
    const float volume[] = {0.4f, 0.25f, 0.1f};
    std::vector<AudioSource*> s;
    float steepest = 0;  // the largest step all three could make together, at their loudest
    for (size_t i = 0; i < 3; ++i) {
        AudioSource* a = speaker(sine(1, hz[i]), true);
        a->volume = volume[i];
        a->play();
        s.push_back(a);
        steepest += 0.5f * 0.6f * 2 * 3.14159265f * hz[i] / kRate;
    }
    // Amplitude of one tone in the left channel over the last tenth of a second.
    auto tone = [&](float f) {
        const size_t end = heardFrames(), from = end - 4800;
        double re = 0, im = 0;
        for (size_t i = from; i < end; ++i) {
            const double phase = 2 * 3.14159265358979 * f * static_cast<double>(i) / kRate;
            re += heard()[2 * i] * std::cos(phase);
            im += heard()[2 * i] * std::sin(phase);
        }
        return static_cast<float>(2 * std::hypot(re, im) / 4800);
    };
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            ASSERT_LE(device->voiceCount(), 2) << "frame " << i;
        }
    };
    run(20);
    const float reference = tone(110);
    ASSERT_GT(reference, 0.05f);
    EXPECT_NEAR(tone(220) / reference, 0.25f / 0.4f, 0.1f);
    EXPECT_LT(tone(330) / reference, 0.02f) << "the quietest has no voice";

    // The quietest turns loudest: it is heard again, and the next quietest goes.
    s[2]->volume = 0.6f;
    run(20);
    EXPECT_NEAR(tone(330) / reference, 0.6f / 0.4f, 0.15f);
    EXPECT_LT(tone(220) / reference, 0.02f);
    EXPECT_NEAR(tone(110) / reference, 1, 0.1f);
    EXPECT_LT(largestStep(), 1.1f * steepest) << "a voice cut or started at full level";
    EXPECT_TRUE(findClicks(heard(), kRate).empty());
    audio.setVoiceCap(AudioSystem::kDefaultVoiceCap);
}

}  // namespace
}  // namespace hv::test
