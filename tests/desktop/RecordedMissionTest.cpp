// The first mission played by the autopilot through the countryside with traffic, heard
// through OpenAL's own mixer: the drive to the marker over the verge, the dialog's pause, the
// chase with the siren and the end are heard without a click, with space between left and
// right, without a dead gap and without clipping.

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

TEST(RecordedMission, TheFirstMissionWithTrafficIsHeardWithoutAClick) {
    game::Config::resetForTests();
    hv::sim::SimOptions o;
    o.scene = "FreeFlight";
    o.dt = 1.f / 60;
    o.extra = {{"autoplay", "mission:1"}, {"traffic", "40"}};
    hv::sim::SimRunner runner(o);
    std::string error;
    ASSERT_TRUE(runner.setUp(error)) << error;
    auto device =
        std::make_unique<hv::OpenAlDevice>(hv::OpenAlDevice::Loopback{48000, /*capture=*/true});
    if (!device->available()) GTEST_SKIP() << "this OpenAL cannot mix into memory";
    hv::OpenAlDevice* mixer = device.get();
    hv::AudioSystem::install(runner.engine()).setDevice(std::move(device));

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
    game::Config::resetForTests();
}

}  // namespace
