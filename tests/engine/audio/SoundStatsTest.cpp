// Clicks found by numbers: a jump the sound around it does not make, in either channel; a
// fade, a steady sound or a burst that starts sharply and goes on is none.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundStats.h"

namespace hv {
namespace {

constexpr int kRate = 48000;
constexpr float kTwoPi = 6.28318531f;

// One second of stereo from a function of the channel and the time.
std::vector<float> stereo(const std::function<float(int, float)>& at) {
    std::vector<float> s(2 * kRate);
    for (int i = 0; i < kRate; ++i)
        for (int c = 0; c < 2; ++c)
            s[2 * i + c] = at(c, static_cast<float>(i) / kRate);
    return s;
}

float hum(float t) {
    return 0.5f * std::sin(kTwoPi * 110.f * t + 1.5707963f);
}

TEST(FindClicks, AJumpTheSoundDoesNotMakeIsAClickAndAFadeOrASharpBurstIsNot) {
    const std::vector<float> noise = ClipSynth::noise(kRate, 3);
    struct Case {
        const char* name;
        std::function<float(int, float)> sound;
        float clickAt;  // seconds; < 0 when there is none
    };
    const Case cases[] = {
        {"a steady hum", [](int, float t) { return hum(t); }, -1},
        {"the hum cut at its crest", [](int, float t) { return t < 0.5f ? hum(t) : 0.f; }, 0.5f},
        {"the hum faded over 10 ms",
         [](int, float t) { return hum(t) * std::clamp((0.51f - t) / 0.01f, 0.f, 1.f); }, -1},
        {"the hum starting at its crest", [](int, float t) { return t < 0.3f ? 0.f : hum(t); },
         0.3f},
        {"one sample out of line in the right channel",
         [](int c, float t) {
             return 0.2f * hum(t) + (c == 1 && std::fabs(t - 0.7f) < 0.5f / kRate ? 0.1f : 0.f);
         },
         0.7f},
        {"a jump below the floor", [](int, float t) { return t < 0.5f ? 0.02f * hum(t) : 0.f; },
         -1},
        {"noise bursting in at full level and going on",
         [&noise](int, float t) {
             return t < 0.4f ? 0.f : 0.5f * noise[static_cast<size_t>(t * kRate)];
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> clicks = findClicks(stereo(c.sound), kRate);
        if (c.clickAt < 0) {
            EXPECT_TRUE(clicks.empty()) << clicks.front();
            continue;
        }
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_NEAR(clicks.front(), c.clickAt, ClickRule{}.blockSeconds);
    }
}

}  // namespace
}  // namespace hv
