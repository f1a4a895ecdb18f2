// The countryside's sound beds follow the time of day and the water near the camera.

#include <gtest/gtest.h>

#include "content/world/CountrysideAmbience.h"
#include "content/world/DayNightCycle.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/player/WaterTop.h"
#include "support/EngineFixture.h"

namespace {

using content::world::CountrysideAmbience;
using content::world::DayNightCycle;

// Builds a small world for the sound beds: a cycle with a light as its sun, one lake, and a bare
// object that stands in for the camera. Tests steer it through the hour and the listener's
// position, then read the volumes.
class CountrysideAmbienceTest : public hv::test::EngineTest {
protected:
    void SetUp() override {
        hv::RenderSystem::install(engine());
        hv::AudioSystem::install(engine());
        hv::GameObject* sun = hv::createObject("Sun");
        cycle = hv::createObject("DayNight")->addComponent<DayNightCycle>();
        cycle->sun = sun->addComponent<hv::Light>();
        // At this length the four seconds of a case move the hour by about 1e-7, so the hour set
        // by a test holds.
        cycle->dayLengthSeconds = 1e9f;  // the hour stands still while the test listens
        hv::GameObject* lake = hv::createObject("Lake");
        lake->transform().setPosition({200, 0, 0});
        // A box 40 wide centred on x = 200 spans 180 to 220, which is what the listener positions
        // in the cases are measured against.
        lake->addComponent<hv::BoxCollider>(hv::Vector3{40, 2, 40})->setIsTrigger(true);
        lake->addComponent<game::WaterTop>();
        ears = hv::createObject("Main Camera");
        ambience = CountrysideAmbience::addTo(*ears, cycle);
    }
    hv::GameObject* ears = nullptr;
    DayNightCycle* cycle = nullptr;
    CountrysideAmbience* ambience = nullptr;
};

TEST_F(CountrysideAmbienceTest, BirdsByDayCricketsByNightWaterWhenNear) {
    struct Case {
        float hour;
        hv::Vector3 at;
        bool birds, crickets, water;
    };
    const Case cases[] = {
        {12, {0, 0, 0}, true, false, false},   // noon, far from the lake
        {1, {0, 0, 0}, false, true, false},    // night
        {12, {170, 0, 0}, true, false, true},  // noon on the shore (10 m from the water)
        {23, {210, 0, 0}, false, true, true},  // night over the water
    };
    for (const Case& c : cases) {
        cycle->hour = c.hour;
        ears->transform().setPosition(c.at);
        h.runFor(4);  // the beds glide over a second or two
        // Comparing the two truths checks both ways: a bed that should be heard must be above 0.2,
        // and one that should not must have sunk to 0.2 or less.
        EXPECT_EQ(ambience->birds->volume > 0.2f, c.birds) << c.hour << " " << c.at.x;
        EXPECT_EQ(ambience->crickets->volume > 0.2f, c.crickets) << c.hour << " " << c.at.x;
        EXPECT_EQ(ambience->water->volume > 0.2f, c.water) << c.hour << " " << c.at.x;
        // Holds in the night cases too: a bed out of its hours is turned down, not stopped.
        EXPECT_TRUE(ambience->birds->isPlaying());
        EXPECT_EQ(ambience->water->bus, hv::AudioBus::Ambience);
    }
    // The last case left the listener at x = 210, inside the lake's 180 to 220, so the distance is
    // zero and not the way to the nearest edge.
    EXPECT_NEAR(ambience->waterDistance(), 0, 1e-3f) << "over the lake";
}

TEST_F(CountrysideAmbienceTest, PlaysOnThroughADialogsPauseButNotWhenTheGameIsMuted) {
    cycle->hour = 12;
    h.runFor(3);
    hv::AudioSystem& audio = *hv::AudioSystem::find();
    // The gain after pause and mute are applied, which the source's own volume would not show.
    const float heard = audio.effectiveGain(*ambience->birds);
    ASSERT_GT(heard, 0.2f);
    audio.setPaused(true);  // a dialog holds the game's sounds
    h.runFor(0.5f);
    EXPECT_NEAR(audio.effectiveGain(*ambience->birds), heard, 0.05f);
    game::Config::muteAll = true;  // the player's mute holds the same pause
    h.runFor(0.5f);
    EXPECT_EQ(audio.effectiveGain(*ambience->birds), 0.f);
    // The flag is static and would outlast this test, so it is put back; the pause is still on
    // here, and the birds must return under it.
    game::Config::muteAll = false;
    h.runFor(0.5f);
    EXPECT_GT(audio.effectiveGain(*ambience->birds), 0.2f);
    audio.setPaused(false);
}

TEST(CountrysideDaylight, NightDawnAndDay) {
    EXPECT_EQ(CountrysideAmbience::daylight(-30), 0);
    EXPECT_EQ(CountrysideAmbience::daylight(40), 1);
    // Just above the horizon the result lies strictly between the two ends, so daylight ramps and
    // does not switch.
    const float dawn = CountrysideAmbience::daylight(1);
    EXPECT_GT(dawn, 0.2f);
    EXPECT_LT(dawn, 0.8f);
}

}  // namespace
