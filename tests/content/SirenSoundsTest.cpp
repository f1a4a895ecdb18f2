// The patrol car's three siren modes: in their bands, equally loud, seamless loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/SirenSounds.h"
#include "engine/audio/ClipSynth.h"
#include "support/AudioMeasures.h"

namespace {

using hv::test::crossingsPerSecond;

TEST(SirenSounds, EachModeSweepsItsBandAtOneLoudnessAndLoopsWithoutASeam) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<hv::AudioClip>()> make;
        float seconds;
    };
    const Case cases[] = {{"wail", content::art::sirenWailClip, 4.f},
                          {"yelp", content::art::sirenYelpClip, 2.f},
                          {"hi-lo", content::art::sirenHiLoClip, 2.2f}};
    const float reference = content::art::sirenWailClip()->rms();
    for (const Case& c : cases) {
        auto clip = c.make();
        EXPECT_EQ(clip->frequency(), hv::ClipSynth::kRate) << c.name;
        EXPECT_NEAR(clip->length(), c.seconds, 0.01f) << c.name;
        // Within 1 dB of each other: switching modes does not jump in level.
        EXPECT_NEAR(20 * std::log10(clip->rms() / reference), 0, 1) << c.name;
        EXPECT_LT(clip->peak(), 1.f) << c.name;
        const auto& s = clip->samples();
        float maxStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), maxStep * 1.05f + 1e-3f) << c.name;
    }
    // The wail is lowest at the start of each cycle, near 650 Hz, and highest half-way, near
    // 1500 Hz; the yelp sweeps several times a second; hi-lo alternates 960 and 720 Hz.
    auto wail = content::art::sirenWailClip();
    EXPECT_NEAR(crossingsPerSecond(*wail, 0, 0.1f) / 2, 660, 40);
    EXPECT_NEAR(crossingsPerSecond(*wail, 0.95f, 1.05f) / 2, 1500, 60);
    auto yelp = content::art::sirenYelpClip();
    EXPECT_GT(crossingsPerSecond(*yelp, 0.12f, 0.16f), 1.3f * crossingsPerSecond(*yelp, 0, 0.04f));
    auto hilo = content::art::sirenHiLoClip();
    EXPECT_NEAR(crossingsPerSecond(*hilo, 0.1f, 0.5f) / 2, 960, 15);
    EXPECT_NEAR(crossingsPerSecond(*hilo, 0.65f, 1.05f) / 2, 720, 15);
}

}  // namespace
