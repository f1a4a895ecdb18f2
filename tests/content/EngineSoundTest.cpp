// One engine sound for every car: without a vehicle controller (the traffic's cars move along
// their lanes) it hears its own motion, so a faster car sounds faster and speeding up louder.

#include <gtest/gtest.h>

#include "content/cars/EngineSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "support/EngineFixture.h"

namespace {

using content::EngineSound;

class EngineSoundTest : public hv::test::EngineTest {
protected:
    void SetUp() override { hv::AudioSystem::install(engine()); }
    // A car moved at `speed` for a second; its engine's pitch and volume at the end.
    std::pair<float, float> heardAt(float speed, float accel = 0) {
        hv::GameObject* car = hv::createObject("Car");
        EngineSound* e = EngineSound::addTo(*car, nullptr);
        e->topSpeed = 30;
        float v = speed;
        for (int i = 0; i < 60; ++i) {
            v += accel / 60.f;
            car->transform().setPosition(car->transform().position() + hv::Vector3{v / 60.f, 0, 0});
            h.step();
        }
        const std::pair<float, float> heard{e->source->pitch, e->source->volume};
        EXPECT_TRUE(e->source->isPlaying());
        EXPECT_TRUE(e->source->loop);
        hv::destroy(car);
        h.step();
        return heard;
    }
};

TEST_F(EngineSoundTest, WithoutAVehicleItHearsItsOwnSpeed) {
    float last = 0;
    for (float speed : {0.f, 4.f, 9.f, 16.f, 30.f}) {
        const float pitch = heardAt(speed).first;
        EXPECT_GT(pitch, last) << speed;
        last = pitch;
    }
    const content::EngineNote note;
    EXPECT_NEAR(heardAt(30).first, EngineSound::pitchFor(note, 1, 0.3f), 0.05f);
    EXPECT_GT(heardAt(10, 5).second, heardAt(10, 0).second) << "speeding up is heard as throttle";
}

TEST(EngineNotePitch, RisesWithSpeedAtAnyThrottle) {
    const content::EngineNote note;
    for (float throttle : {0.f, 0.5f, 1.f}) {
        float last = -1;
        for (int i = 0; i <= 20; ++i) {
            const float p = EngineSound::pitchFor(note, i / 20.f, throttle);
            EXPECT_GT(p, last) << throttle << " " << i;
            last = p;
        }
    }
    EXPECT_FLOAT_EQ(EngineSound::pitchFor(note, 0, 0), note.idlePitch);
    EXPECT_FLOAT_EQ(EngineSound::pitchFor(note, 1, 0), note.topPitch);
}

}  // namespace
