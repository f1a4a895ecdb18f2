// Music on the road in the world scene: silent unless the player chose it, heard on the music
// bus while the car is in play, faded out and given up when the run stops.

#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "content/world/DriveMusic.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace {

using content::world::DriveMusic;
using game::RunState;
using game::Step;

class DriveMusicScene : public worldtest::SceneSuite {};

TEST_F(DriveMusicScene, PlaysOnlyWhenChosenAndWhileTheCarIsInPlay) {
    hv::GameObject* holder = worldtest::anyObject("DriveMusic");
    ASSERT_NE(holder, nullptr);
    auto* music = holder->getComponent<DriveMusic>();
    ASSERT_NE(music, nullptr);
    hv::AudioSource* source = music->source.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->bus, hv::AudioBus::Music);
    EXPECT_FLOAT_EQ(source->spatialBlend, 0);

    struct Case {
        const char* what;
        bool chosen;
        Step step;
        bool heard;
    };
    const Case cases[] = {
        {"not chosen, driving", false, Step::InGame, false},
        {"chosen, driving", true, Step::InGame, true},
        {"chosen, the run over", true, Step::FinFailed, false},
        {"chosen, waiting for the throttle", true, Step::InGameButNotReady, true},
        {"turned off again", false, Step::InGame, false},
    };
    EXPECT_FALSE(game::Config::driveMusic) << "off unless the player asks for it";
    EXPECT_FALSE(engine().resources().isMade(DriveMusic::kClip)) << "nor made unless asked for";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Config::driveMusic = c.chosen;
        RunState::setForTests(c.step);
        h().runFor(music->fadeSeconds + 0.5f);
        EXPECT_EQ(source->isPlaying(), c.heard);
        EXPECT_NEAR(source->volume, c.heard ? music->level : 0.f, 1e-4f);
    }
    game::Config::driveMusic = false;
}

}  // namespace
