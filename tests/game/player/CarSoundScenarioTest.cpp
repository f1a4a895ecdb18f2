// The patrol car heard on the test ground: the engine climbs with the speed, a harder knock is
// a louder one, the wall at speed is a crash, and the horn sounds while its key is held.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/cars/CarSounds.h"
#include "content/cars/EngineSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using Kind = RecordingAudioDevice::Kind;

// Each test gets a car already set driving, with pointers to the parts it listens to. The engine
// note is looked up among the car's children, the other sounds on the car itself. The recording
// device goes in last, after startDriving().
class CarSoundTest : public TestGroundTest {
protected:
    void SetUp() override {
        TestGroundTest::SetUp();
        // A fatal assertion leaves only the function it is in, so a failed base SetUp() still
        // returns here, and car could not be relied on below.
        if (HasFatalFailure()) return;
        vehicle = car->getComponent<VehicleController>();
        engineNote = car->getComponentInChildren<content::EngineSound>();
        sounds = car->getComponent<content::CarSounds>();
        ASSERT_NE(engineNote, nullptr) << "the patrol car has an engine sound";
        ASSERT_NE(sounds, nullptr) << "and the sounds around it";
        startDriving();
        device = &RecordingAudioDevice::install();
    }
    float enginePitch() const { return engineNote->source->pitch; }

    VehicleController* vehicle = nullptr;
    content::EngineSound* engineNote = nullptr;
    content::CarSounds* sounds = nullptr;
    RecordingAudioDevice* device = nullptr;
};

TEST_F(CarSoundTest, EnginePitchRisesWithTheSpeedAndNeverFallsWhileTheCarGainsSpeed) {
    // One frame without throttle gives the idle pitch that the final check compares against.
    drive(0);
    const float idle = enginePitch();
    EXPECT_TRUE(engineNote->source->isPlaying());
    float lastSpeed = std::fabs(vehicle->speed()), lastPitch = idle;
    int rises = 0;
    for (int i = 0; i < 240; ++i) {
        drive(1);
        const float speed = std::fabs(vehicle->speed()), pitch = enginePitch();
        // Only frames that gain more than 0.01 units/s are judged, so the pitch may drop while the
        // speed holds or falls.
        if (speed > lastSpeed + 0.01f) {
            EXPECT_GE(pitch, lastPitch - 1e-4f) << "frame " << i << " at " << speed;
            rises += pitch > lastPitch ? 1 : 0;
        }
        lastSpeed = speed;
        lastPitch = pitch;
    }
    EXPECT_GT(lastSpeed, 15.f) << "the car got going";
    // The check in the loop would also pass a pitch that never moved; this demands a real rise in
    // over 100 of the 240 frames.
    EXPECT_GT(rises, 100);
    EXPECT_GT(enginePitch(), idle + 0.6f) << "faster sounds faster";
    // Rolling and wind come up with the speed as well.
    EXPECT_GT(sounds->road->volume, 0.1f);
    EXPECT_GT(sounds->wind->volume, 0.f);
}

TEST_F(CarSoundTest, AKnockIsAsLoudAsItIsHardAndTheWallAtSpeedIsACrash) {
    const content::CarSoundTuning t;
    struct Case {
        float closing;  // units/s along the contact normal
        const char* clip;
        bool glass;
    };
    // A null clip means silence. 3 and 7 share a clip and differ only in volume; the glass joins
    // somewhere between 11 and 16.
    const Case cases[] = {{1, nullptr, false},  {3, "bump", false},  {7, "bump", false},
                          {11, "crash", false}, {16, "crash", true}, {30, "crash", true}};
    float last = 0;
    for (const Case& c : cases) {
        device->clear();
        // The record is cleared before this wait, so a stray one-shot during it would count
        // against the case too.
        h.runFor(0.2f);  // knocks closer together than a few frames count as one
        Collision hit;
        hit.contactCount = 1;
        hit.contacts[0].normal = {0, 0, 1};
        // The motion runs against the normal: closing 7 gives a dot product of -7. The 0.3 lies
        // across the normal and adds nothing to it.
        hit.relativeVelocity = {0.3f, 0, -c.closing};
        sounds->onCollisionEnter(hit);
        const auto& shots = device->events();
        if (!c.clip) {
            EXPECT_EQ(device->count(Kind::OneShot), 0) << "a nudge of " << c.closing;
            continue;
        }
        ASSERT_GE(device->count(Kind::OneShot), 1) << c.closing;
        EXPECT_EQ(shots.front().clip, c.clip) << c.closing;
        EXPECT_EQ(device->count(Kind::OneShot, "glass"), c.glass ? 1 : 0) << c.closing;
        // Strictly louder than the last knock heard, so the volume at 16 must still be below 1 to
        // leave room for 30.
        EXPECT_GT(shots.front().volume, last) << c.closing;
        EXPECT_LE(shots.front().volume, 1.f);
        last = shots.front().volume;
    }
    EXPECT_EQ(content::CarSounds::impactVolume(t, 100), 1.f);

    // The real thing: full throttle into the wall ahead.
    device->clear();
    const Vector3 ahead = car->transform().forward();
    staticBox("Wall", car->transform().position() + ahead * 40 + Vector3{0, 1, 0}, {40, 4, 1}, 0)
        ->transform()
        .setRotation(car->transform().rotation());
    // Stops at the first one-shot of any clip, or after 300 frames if the car never hits.
    for (int i = 0; i < 300 && device->count(Kind::OneShot) == 0; ++i)
        drive(1);
    ASSERT_GT(device->count(Kind::OneShot, "crash"), 0) << "the wall was heard";
}

TEST_F(CarSoundTest, TheHornSoundsWhileItsKeyIsHeld) {
    auto& raw = engine().input().raw();
    // Taken from the bindings, so the test follows whatever key the horn has in slot 0.
    const Key horn = engine().input().bindings().key(Action::Horn, 0);
    ASSERT_NE(horn, Key::None);
    h.step(2);
    EXPECT_FALSE(sounds->horn->isPlaying());
    raw.keys[static_cast<size_t>(horn)] = true;
    h.step(10);
    EXPECT_TRUE(sounds->horn->isPlaying());
    raw.keys[static_cast<size_t>(horn)] = false;
    h.step(2);
    EXPECT_FALSE(sounds->horn->isPlaying());
}

}  // namespace
}  // namespace hv::test
