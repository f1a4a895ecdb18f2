/*
 * Measures synthesised clips by level, length, zero crossings and the steps between samples
 * instead of comparing them with stored sounds. Clips come either from the ready-made calls or
 * from the lower ones, where a buffer of frequencies or noise is made first and then filtered,
 * looped or shaped. Expected buffer sizes go through ClipSynth::frames, so they follow its
 * rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "support/AudioMeasures.h"

namespace hv {
namespace {

using test::crossingsPerSecond;

TEST(ClipSynthTest, EveryClipIsAudibleWithinRangeAndOfItsStatedLength) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> make;
        float seconds;
    };
    const Case cases[] = {
        {"tone", [] { return ClipSynth::tone("t", Waveform::Sine, 440, 0.5f); }, 0.5f},
        {"square", [] { return ClipSynth::tone("q", Waveform::Square, 220, 0.25f); }, 0.25f},
        {"noise", [] { return ClipSynth::tone("n", Waveform::Noise, 0, 0.3f); }, 0.3f},
        {"sweep", [] { return ClipSynth::sweep("s", Waveform::Saw, 200, 800, 0.4f); }, 0.4f},
        {"click", [] { return ClipSynth::click(); }, 0.03f},
        {"win", [] { return ClipSynth::winJingle(); }, 1.2f},
        {"lose", [] { return ClipSynth::loseJingle(); }, 1.3f},
    };
    for (const Case& c : cases) {
        auto clip = c.make();
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->channels(), 1) << c.name;
        EXPECT_EQ(clip->frequency(), ClipSynth::kRate) << c.name;
        // The 1.5 frames of slack leave room for rounding to whole frames.
        EXPECT_NEAR(clip->length(), c.seconds, 1.5f / ClipSynth::kRate) << c.name;
        EXPECT_GT(clip->rms(), 0.05f) << c.name;
        EXPECT_LE(clip->peak(), 1.f) << c.name;
        EXPECT_GT(clip->peak(), 0.3f) << c.name;
    }
}

TEST(ClipSynthTest, TonesHaveTheirPitchAndSweepsMove) {
    auto a = ClipSynth::tone("a", Waveform::Sine, 440, 1);
    // A sine crosses zero twice a cycle, so 440 Hz gives 880 crossings a second.
    EXPECT_NEAR(crossingsPerSecond(*a, 0.1f, 0.9f), 880, 10);

    auto up = ClipSynth::sweep("up", Waveform::Sine, 200, 800, 1);
    // Only the two ends of the sweep are measured, where the pitch is near 215 and 760 Hz. In a
    // window of 0.1 s one crossing more or less shifts the rate by 10, hence the wide tolerance.
    EXPECT_NEAR(crossingsPerSecond(*up, 0, 0.1f), 2 * 215, 40);
    EXPECT_NEAR(crossingsPerSecond(*up, 0.9f, 1), 2 * 760, 60);
}

TEST(ClipSynthTest, LoopsJoinWithoutAClickAndSynthesisRepeats) {
    // A loopable tone at a frequency that does not divide the clip, and filtered noise made
    // into a loop by cross-fading its tail into its start.
    std::vector<float> glide(ClipSynth::frames(0.7f));
    // The glide averages about 356 Hz over 0.7 s, or 249.2 cycles, so unless follow() is asked for
    // a loop the end would meet the start in mid-cycle.
    for (size_t i = 0; i < glide.size(); ++i)
        glide[i] = 311.f + 90.f * static_cast<float>(i) / static_cast<float>(glide.size());
    auto noise = ClipSynth::noise(ClipSynth::frames(1.f), 7);
    // Filtering comes first: it brings neighbouring samples closer, so a jump at the join would
    // show, and done later it would change the joined ends again. seamLoop uses up the 0.1 s tail,
    // leaving 0.9 s.
    ClipSynth::onePole(noise, 900);
    ClipSynth::seamLoop(noise, ClipSynth::frames(0.1f));
    EXPECT_EQ(noise.size(), ClipSynth::frames(0.9f));
    const std::vector<float> loops[] = {ClipSynth::follow(Waveform::Sine, glide, true),
                                        ClipSynth::follow(Waveform::Triangle, glide, true), noise};
    for (const auto& s : loops) {
        // The step across the loop point is no bigger than steps inside the sound.
        float maxStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), maxStep * 1.05f + 1e-3f);
    }
    EXPECT_EQ(ClipSynth::click()->samples(), ClipSynth::click()->samples());
    EXPECT_NE(ClipSynth::winJingle()->samples(), ClipSynth::loseJingle()->samples());
}

TEST(ClipSynthTest, AMelodyIsItsNotesOneAfterAnotherEachShapedAlone) {
    // Lengths that do not fall on whole frames: each edge is rounded on the running total.
    // Rests (0 Hz, and a negative pitch) are silent; a note of no length takes no frame.
    const std::vector<Note> notes = {{0, 0.013f}, {300, 0.0171f}, {-5, 0.02f}, {410, 0.5f},
                                     {620, 0},    {0, 0.1f},      {1, 0.2f},   {523.25f, 0.0333f}};
    const Envelope env{0.01f, 0.02f, 0.5f, 0.03f};
    for (Waveform w :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(w));
        const std::vector<float> tune = ClipSynth::melody("m", w, notes, env, 0.6f)->samples();
        float end = 0;
        for (const Note& n : notes)
            end += n.seconds;
        ASSERT_EQ(tune.size(), ClipSynth::frames(end));
        end = 0;
        for (const Note& n : notes) {
            // Both edges come from the running total, so rounding errors do not add up from note
            // to note; a note of 0 s gets the same edge twice and a count of 0.
            const size_t from = ClipSynth::frames(end);
            end += n.seconds;
            const size_t count = ClipSynth::frames(end) - from;
            std::vector<float> alone(count, 0.f);
            if (n.frequency > 0) {
                alone = ClipSynth::follow(w, std::vector<float>(count, n.frequency), false);
                ClipSynth::shape(alone, env, 0.6f);
            }
            const std::vector<float> heard(
                tune.begin() + static_cast<std::ptrdiff_t>(from),
                tune.begin() + static_cast<std::ptrdiff_t>(from + count));
            // The comparison is exact, so each note must start its wave and envelope afresh, and
            // noise must repeat for the same input.
            EXPECT_EQ(heard, alone) << n.frequency << " Hz from frame " << from;
        }
    }
}

TEST(ClipSynthTest, Pcm16ConversionClampsAndRounds) {
    AudioClip c("c", 8000, 2, 0);
    c.setSamples({0.5f, -0.5f, 1.5f, -2.f, 0.f});  // the odd sample is no whole frame
    EXPECT_EQ(c.frameCount(), 2u);
    // Samples are clamped to -1..1 and full scale is 32767 both ways, so -2 gives -32767, not
    // -32768. Half scale, 16383.5, rounds away from zero to 16384.
    EXPECT_EQ(c.toPcm16(), (std::vector<int16_t>{16384, -16384, 32767, -32767}));
    EXPECT_FLOAT_EQ(c.length(), 2.f / 8000.f);
}

}  // namespace
}  // namespace hv
