// The first mission played by the autopilot through the countryside with traffic, heard
// through OpenAL's own mixer: the drive to the marker over the verge, the dialog's pause, the
// chase with the siren and the end are heard without a click, with space between left and
// right, without a dead gap and without clipping; also when a tight voice cap makes voices
// come and go all the way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runner/SimRunner.h"
#include "autoplay/MissionAutoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundStats.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "game/core/Config.h"

namespace {

struct Run {
    const char* mission;
    int cap;
};

class RecordedMission : public ::testing::TestWithParam<Run> {
protected:
    void TearDown() override { game::Config::resetForTests(); }
};

TEST_P(RecordedMission, AMissionWithTrafficIsHeardWithoutAClick) {
    const int cap = GetParam().cap;
    game::Config::resetForTests();
    hv::sim::SimOptions o;
    o.scene = "FreeFlight";
    o.dt = 1.f / 60;
    o.extra = {{"autoplay", GetParam().mission}, {"traffic", "40"}};
    hv::sim::SimRunner runner(o);
    std::string error;
    ASSERT_TRUE(runner.setUp(error)) << error;
    auto device =
        std::make_unique<hv::OpenAlDevice>(hv::OpenAlDevice::Loopback{48000, /*capture=*/true});
    if (!device->available()) GTEST_SKIP() << "this OpenAL cannot mix into memory";
    hv::OpenAlDevice* mixer = device.get();
    hv::AudioSystem& audio = hv::AudioSystem::install(runner.engine());
    audio.setDevice(std::move(device));
    audio.setVoiceCap(cap);

    runner.runFrames(static_cast<int>(120 / o.dt));
    ASSERT_TRUE(autoplay::MissionAutoplay::find()->result().won);
    const std::vector<float>& heard = mixer->capture();
    const hv::SoundStats s = hv::measureStereo(heard, mixer->sampleRate());
    ASSERT_GT(s.seconds, 20.f);
    const std::vector<float> clicks = hv::findClicks(heard, mixer->sampleRate());
    EXPECT_TRUE(clicks.empty()) << clicks.size() << " clicks, the first at " << clicks.front()
                                << " s";
    EXPECT_LT(hv::SoundStats::dbfs(s.peak), -1.f) << "no clipping";
    EXPECT_GT(hv::SoundStats::dbfs(s.quietestRms), -70.f) << "no dead gap";
    EXPECT_LT(s.correlation, 0.995f) << "left and right are not one channel";
    EXPECT_LE(mixer->mostVoicesMixed(), cap) << "the mixer never had more voices than the cap";
}

// The first mission with the game's own cap; the eighth, whose siren starts in the middle of
// its wave as the chase begins, with a cap so tight that voices come and go all the way.
INSTANTIATE_TEST_SUITE_P(Runs, RecordedMission,
                         ::testing::Values(Run{"mission:1", hv::AudioSystem::kDefaultVoiceCap},
                                           Run{"mission:8", 6}),
                         [](const auto& p) {
                             return std::string("Mission") + (p.param.mission + 8) + "Cap" +
                                    std::to_string(p.param.cap);
                         });

}  // namespace
