/*
 * Checks that a car's light bars, siren and on-screen button follow one shared on/off state, and
 * that a separate sound starts after its delay. Tests of the switch build a car with car(), step
 * one frame so the start state is applied, then call SetGyro or SetForceGyro and read flares and
 * audio straight after the call, with no further frame. Where a test creates a FakeGui, it records
 * the pictures given to the button, and that record shows which calls touch the button and which
 * leave it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/render/LensFlare.h"
#include "game/player/GyroManage.h"
#include "game/player/Gyrophare.h"
#include "game/player/PlaySound.h"
#include "game/player/PlayerTestKit.h"
#include "game/player/Siren.h"

namespace hv::test {
namespace {

using game::GyroManage;
using game::Gyrophare;
using game::Siren;

/// A bar with one flare of each colour.
Gyrophare* bar(GameObject* parent, const char* name) {
    GameObject* g = createObject(name, &parent->transform());
    auto* gyro = g->addComponent<Gyrophare>();
    gyro->red = createObject("Red", &g->transform())->addComponent<LensFlare>();
    gyro->white = createObject("White", &g->transform())->addComponent<LensFlare>();
    gyro->blue = createObject("Blue", &g->transform())->addComponent<LensFlare>();
    return gyro;
}

class BeaconTest : public GameTest {
protected:
    // A car with the parts asked for; GyroManage starts with `initiallyOn`.
    GyroManage* car(bool initiallyOn, bool secondBar, bool withSiren) {
        GameObject* c = createObject("Car");
        // The scope stays open until the return, so the start state, the bars, the siren and the
        // references to them are all set while it is open.
        World::BuildScope build(world());
        auto* manage = c->addComponent<GyroManage>();
        manage->isActive = initiallyOn;
        manage->gyro1 = bar(c, "Bar1");
        if (secondBar) manage->gyro2 = bar(c, "Bar2");
        if (withSiren) {
            GameObject* s = createObject("Siren", &c->transform());
            // Off, so a playing source means the siren was switched on, not merely that its object
            // was created.
            s->addComponent<AudioSource>()->playOnAwake = false;
            auto* siren = s->addComponent<Siren>();
            for (const char* path : {"sound/siren-wail", "sound/siren-yelp", "sound/siren-hilo"})
                siren->a.push_back(engine().resources().load<AudioClip>(path));
            manage->audioSiren = siren;
        }
        return manage;
    }
    // True only when the bar and all three flares are on. A false result means at least one of
    // these flags is off, not that every flare is dark.
    static bool lit(const Gyrophare* g) {
        return g->enabled() && g->isActive && g->red->enabled() && g->white->enabled() &&
               g->blue->enabled();
    }
    // Follows audioSiren without a check, so call it only for a car built with withSiren.
    static bool sounding(const GyroManage* m) {
        return m->audioSiren->gameObject().getComponent<AudioSource>()->isPlaying();
    }
};

TEST_F(BeaconTest, TheSceneStateIsAppliedToLightsSirenAndButtonAtStart) {
    auto* gui = createObject("GuiControl")->addComponent<FakeGui>();
    GyroManage* on = car(true, true, true);
    GyroManage* off = car(false, true, true);
    h.step();
    EXPECT_TRUE(lit(on->gyro1.get()) && lit(on->gyro2.get()));
    EXPECT_TRUE(sounding(on));
    EXPECT_FALSE(lit(off->gyro1.get()) || lit(off->gyro2.get()));
    EXPECT_FALSE(sounding(off));
    // The recorded flag is the inverse of the beacon state: the car that is on, built first, gives
    // false and the one that is off gives true.
    EXPECT_EQ(gui->pictures, (std::vector<bool>{false, true})) << "on shows 'on', off 'off'";
}

TEST_F(BeaconTest, SetGyroTogglesAndReportsTheNewStateWithoutTouchingTheButton) {
    auto* gui = createObject("GuiControl")->addComponent<FakeGui>();
    GyroManage* m = car(false, true, true);
    h.step();
    // The start has already put a picture on the button; dropping it leaves only what the calls
    // below add.
    gui->pictures.clear();
    EXPECT_TRUE(m->SetGyro());
    EXPECT_TRUE(lit(m->gyro1.get()) && lit(m->gyro2.get()) && sounding(m));
    EXPECT_FALSE(m->SetGyro());
    EXPECT_FALSE(lit(m->gyro1.get()) || sounding(m));
    EXPECT_TRUE(gui->pictures.empty());
}

TEST_F(BeaconTest, ForcedStatesRepeatSafelyAndShowOnTheButton) {
    auto* gui = createObject("GuiControl")->addComponent<FakeGui>();
    GyroManage* m = car(false, true, true);
    h.step();
    gui->pictures.clear();
    m->SetForceGyro(true);
    m->SetForceGyro(true);
    EXPECT_TRUE(m->isActive && lit(m->gyro1.get()) && sounding(m));
    m->SetForceGyro(false);
    EXPECT_FALSE(m->isActive || lit(m->gyro2.get()) || sounding(m));
    // Each forced call sends a picture, even one that changes nothing: on, on, off is recorded as
    // false, false, true.
    EXPECT_EQ(gui->pictures, (std::vector<bool>{false, false, true}));
}

TEST_F(BeaconTest, ACarWithoutSirenOrSecondBarOrButtonStillToggles) {
    GyroManage* m = car(false, false, false);
    h.step();
    EXPECT_TRUE(m->SetGyro());
    EXPECT_TRUE(lit(m->gyro1.get()));
    m->SetForceGyro(false);
    EXPECT_FALSE(lit(m->gyro1.get()));
}

// With MaxBright 6 the half is 3, so red is 3 + 3 sin(time), white 3 + 3 cos(time), and blue
// mirrors red so that the two sum to 6. At time 0 that is red 3, white 6, blue 3.
TEST_F(BeaconTest, ColoursPulseInTurnBetweenZeroAndMaxBright) {
    GyroManage* m = car(true, false, false);
    Gyrophare* g = m->gyro1.get();
    g->MaxBright = 6;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        h.step();
        const float half = 3;
        EXPECT_NEAR(g->red->brightness, half + half * std::sin(g->time), 1e-4f);
        EXPECT_NEAR(g->white->brightness, half + half * std::cos(g->time), 1e-4f);
        EXPECT_NEAR(g->red->brightness + g->blue->brightness, 6, 1e-4f) << "red against blue";
        lo = std::min(lo, g->red->brightness);
        hi = std::max(hi, g->red->brightness);
    }
    // The phase has grown in every frame since the clock's zero. One second is 15 radians, more
    // than two full turns, so red has passed close to both 0 and 6.
    EXPECT_NEAR(g->time, 15 * Time::time(), 1e-3f) << "15 radians per second";
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 5.9f);

    m->SetForceGyro(false);
    const float phase = g->time;
    h.step(10);
    EXPECT_EQ(g->time, phase) << "switched off, the pulse stands still";
    m->SetForceGyro(true);
    h.step();
    EXPECT_GT(g->time, phase) << "and resumes from there";
}

TEST_F(BeaconTest, EachSwitchOnDrawsASirenClipAtTheSirenVolume) {
    GyroManage* m = car(false, false, true);
    h.step();
    auto* source = m->audioSiren->gameObject().getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source->volume, 0.47f);
    std::set<const AudioClip*> heard;
    for (int i = 0; i < 30; ++i) {
        m->SetForceGyro(true);
        ASSERT_TRUE(source->isPlaying());
        heard.insert(source->clip().get());
        m->SetForceGyro(false);
        EXPECT_FALSE(source->isPlaying());
    }
    // The set holds each clip once however often it was drawn. With an even draw among three
    // clips, thirty equal draws in a row are practically impossible.
    EXPECT_GE(heard.size(), 2u) << "consecutive switch-ons may play different sirens";
    for (const AudioClip* clip : heard)
        EXPECT_GT(clip->length(), 0.5f);
}

TEST_F(BeaconTest, ASirenWithoutClipsStaysSilent) {
    GyroManage* m = car(false, false, true);
    // Emptied before the first frame, so the siren has no clip at its start nor at the later
    // switch-on.
    m->audioSiren->a.clear();
    h.step();
    m->SetForceGyro(true);
    EXPECT_FALSE(sounding(m));
}

// Brackets the two second delay: silent at 1.9 s, playing at 2.1 s. Play on awake is off, since
// otherwise the source could sound before PlaySound acts.
TEST_F(BeaconTest, PlaySoundPlaysOnceTwoSecondsAfterCreation) {
    GameObject* g = createObject("Jingle");
    auto* source = g->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->setClip(engine().resources().load<AudioClip>("sound/siren-wail"));
    g->addComponent<game::PlaySound>();
    h.runFor(1.9f);
    EXPECT_FALSE(source->isPlaying());
    h.runFor(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
}

}  // namespace
}  // namespace hv::test
