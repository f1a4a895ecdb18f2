// The world's synthesised sounds heard as the mixer plays them: a loop played twice in a row
// has no click at its seam, a one-shot between stretches of silence none at its start or end,
// and none clicks inside (the gravel's stones tick; they do not snap out of the bed).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/art/AmbienceSounds.h"
#include "content/art/CarSoundClips.h"
#include "content/art/DriveMusicClip.h"
#include "content/art/HelicopterSounds.h"
#include "content/art/RadarSounds.h"
#include "engine/audio/SoundStats.h"

namespace {

// The clip as interleaved stereo: twice over for a loop, or between 0.1 s of silence.
std::vector<float> played(const hv::AudioClip& clip, bool loop) {
    const std::vector<float>& s = clip.samples();
    const size_t gap = loop ? 0 : static_cast<size_t>(clip.frequency() / 10);
    std::vector<float> out(2 * gap, 0.f);
    for (int round = 0; round < (loop ? 2 : 1); ++round)
        for (size_t i = 0; i < clip.frameCount(); ++i) {
            const size_t at = i * static_cast<size_t>(clip.channels());
            out.push_back(s[at]);
            out.push_back(s[at + (clip.channels() == 2 ? 1 : 0)]);
        }
    out.resize(out.size() + 2 * gap, 0.f);
    return out;
}

TEST(WorldSoundClips, NoneClicksAtItsStartItsEndItsSeamOrInside) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<hv::AudioClip>()> make;
        bool loop;
    };
    namespace art = content::art;
    const Case cases[] = {
        {"engine", art::engineLoopClip, true}, {"tyres", art::tyreSquealClip, true},
        {"road", art::rollingRoadClip, true},  {"gravel", art::rollingGravelClip, true},
        {"wind", art::windClip, true},         {"horn", art::hornClip, true},
        {"bump", art::bumpClip, false},        {"crash", art::crashClip, false},
        {"glass", art::glassClip, false},      {"splash", art::splashClip, false},
        {"birds", art::birdsClip, true},       {"crickets", art::cricketsClip, true},
        {"water", art::waterClip, true},       {"drive music", art::driveMusicClip, true},
        {"rotor", art::rotorLoopClip, true},   {"rotor stopping", art::rotorStopClip, false},
        {"skids", art::skidScrapeClip, false}, {"radar shutter", art::shutterClip, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->frameCount(), 0u);
        const std::vector<float> clicks = hv::findClicks(played(*clip, c.loop), clip->frequency());
        EXPECT_TRUE(clicks.empty())
            << clicks.size() << " clicks, the first at " << clicks.front() << " s";
    }
}

}  // namespace
