// The patrol car on the test ground heard through OpenAL's own mixer (its loopback device mixes
// each frame into memory): the engine's note climbs with the speed, a pause and a scene's end
// fade out without a click, a crash plays to its end, a traffic car beside the listener
// sounds on that side and goes quiet when it is far, and its engine dies away when it is
// knocked out of traffic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "content/art/TrafficCarModels.h"
#include "content/cars/CarSounds.h"
#include "content/cars/EngineSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundStats.h"
#include "engine/backend/sdl/OpenAlDevice.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/ai/TSSimpleCar.h"
#include "game/core/RunState.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::RunState;
using game::Step;

class RecordedDrive : public GameTest {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        GameTest::SetUp();
        auto d = std::make_unique<OpenAlDevice>(OpenAlDevice::Loopback{kRate, true});
        if (!d->available()) GTEST_SKIP() << "this OpenAL cannot mix into memory";
        device = d.get();
        AudioSystem::install(engine()).setDevice(std::move(d));
        ASSERT_TRUE(engine().loadSceneNow("TestGround"));
        car = GameObject::find("Player");
        ASSERT_NE(car, nullptr);
        engineNote = car->getComponentInChildren<content::EngineSound>();
        sounds = car->getComponent<content::CarSounds>();
        ASSERT_NE(engineNote, nullptr);
        ASSERT_NE(sounds, nullptr);
        driver = car->addComponent<ScriptedDriver>();
        h.runFor(1.f);
        car->getComponent<game::PlayerMove>()->StartMe();
        RunState::setForTests(Step::InGameButNotReady);
        driver->driving = true;
    }

    /// Silences the beds around the engine (tyres, rolling, wind), so the engine is heard alone.
    void engineAlone() {
        for (const auto& s : {sounds->tyres, sounds->road, sounds->gravel, sounds->wind})
            s->mute = true;
    }
    /// Silences the car altogether.
    void carSilent() {
        engineAlone();
        engineNote->source->mute = true;
    }
    /// The car silenced; the ears (the camera behind it) returned, to place traffic by.
    Transform& carSilentBesideTraffic() {
        carSilent();
        return GameObject::find("Main Camera")->transform();
    }
    /// A traffic car of the first model, as the traffic system makes them.
    GameObject* trafficCar() {
        return instantiate(content::art::trafficTemplatePath(content::art::TrafficModel{}));
    }
    size_t heardFrames() const { return device->capture().size() / 2; }
    /// Frames [from, to) of the capture as their own stereo stretch.
    std::vector<float> heard(size_t from, size_t to) const {
        const std::vector<float>& s = device->capture();
        to = std::min(to, heardFrames());
        return from < to ? std::vector<float>(s.begin() + 2 * from, s.begin() + 2 * to)
                         : std::vector<float>{};
    }
    /// Sign changes per second of the left channel over a stretch: follows the pitch.
    static float crossingRate(const std::vector<float>& stereo) {
        int n = 0;
        for (size_t i = 2; i < stereo.size(); i += 2)
            n += (stereo[i - 2] < 0) != (stereo[i] < 0);
        return static_cast<float>(n) / (static_cast<float>(stereo.size() / 2) / kRate);
    }
    static float channelRms(const std::vector<float>& stereo, size_t channel) {
        double sum = 0;
        for (size_t i = channel; i < stereo.size(); i += 2)
            sum += static_cast<double>(stereo[i]) * stereo[i];
        return stereo.empty() ? 0.f : static_cast<float>(std::sqrt(sum / (stereo.size() / 2.0)));
    }
    /// Runs `seconds` and returns the stretch mixed meanwhile.
    std::vector<float> listen(float seconds) {
        const size_t from = heardFrames();
        h.runFor(seconds);
        return heard(from, heardFrames());
    }

    OpenAlDevice* device = nullptr;
    GameObject* car = nullptr;
    content::EngineSound* engineNote = nullptr;
    content::CarSounds* sounds = nullptr;
    ScriptedDriver* driver = nullptr;
};

TEST_F(RecordedDrive, TheEngineIsHeardClimbingWithTheSpeed) {
    engineAlone();
    const std::vector<float> idle = listen(0.5f);
    driver->throttle = 1;
    h.runFor(4.f);
    ASSERT_GT(std::fabs(car->getComponent<VehicleController>()->speed()), 15.f);
    const std::vector<float> fast = listen(0.5f);
    const SoundStats atIdle = measureStereo(idle, kRate), atSpeed = measureStereo(fast, kRate);
    EXPECT_GT(SoundStats::dbfs(atIdle.rms), -40.f) << "the engine is heard standing";
    EXPECT_GT(atSpeed.rms, atIdle.rms) << "and louder under throttle";
    // Every partial of the note moves with its pitch: the waveform crosses zero faster.
    EXPECT_GT(crossingRate(fast), 1.5f * crossingRate(idle));
}

TEST_F(RecordedDrive, APauseAndTheCarsEndFadeOutWithoutAClick) {
    engineAlone();
    const SoundStats steady = measureStereo(listen(0.5f), kRate);
    ASSERT_GT(SoundStats::dbfs(steady.rms), -40.f);
    // A click is a jump no steady stretch of the same sound makes.
    const float bound = steady.largestStep * 1.3f + 0.005f;
    AudioSystem& audio = AudioSystem::install(engine());
    audio.setPaused(true);
    const SoundStats pausing = measureStereo(listen(0.3f), kRate);
    EXPECT_LE(pausing.largestStep, bound) << "into the pause";
    EXPECT_LT(SoundStats::dbfs(channelRms(listen(0.1f), 0)), -80.f) << "silent while paused";
    audio.setPaused(false);
    const SoundStats resuming = measureStereo(listen(0.3f), kRate);
    EXPECT_LE(resuming.largestStep, bound) << "out of the pause";
    EXPECT_GT(SoundStats::dbfs(resuming.rms), -40.f);
    destroy(car);
    const SoundStats ending = measureStereo(listen(0.3f), kRate);
    EXPECT_LE(ending.largestStep, bound) << "the car taken away";
    EXPECT_LT(SoundStats::dbfs(channelRms(listen(0.1f), 0)), -80.f);
}

TEST_F(RecordedDrive, TheSirenAndTheHornComeInWithoutAClick) {
    carSilent();
    h.runFor(0.3f);
    auto* gyro = car->getComponentInChildren<game::GyroManage>();
    ASSERT_NE(gyro, nullptr);
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"siren on", [&] { gyro->SetForceGyro(true); }},
        {"horn", [&] { sounds->horn->play(); }},
    };
    for (const auto& [what, start] : starts) {
        const size_t from = heardFrames();
        start();
        const std::vector<float> s = listen(0.5f);
        SCOPED_TRACE(what);
        EXPECT_GT(SoundStats::dbfs(measureStereo(s, kRate).rms), -40.f) << "it is heard";
        EXPECT_TRUE(findClicks(heard(from, heardFrames()), kRate).empty());
    }
}

TEST_F(RecordedDrive, ACrashPlaysToItsEndWithItsGlass) {
    carSilent();
    h.runFor(0.3f);
    const size_t from = heardFrames();
    Collision hit;
    hit.contactCount = 1;
    hit.contacts[0].normal = {0, 0, 1};
    hit.relativeVelocity = {0, 0, -20};
    sounds->onCollisionEnter(hit);
    h.runFor(1.5f);
    const std::vector<float> s = heard(from, heardFrames());
    size_t first = SIZE_MAX, last = 0;
    for (size_t i = 0; i < s.size() / 2; ++i)
        if (std::fabs(s[2 * i]) > 1e-3f || std::fabs(s[2 * i + 1]) > 1e-3f) {
            first = std::min(first, i);
            last = i + 1;
        }
    ASSERT_NE(first, SIZE_MAX) << "the crash was heard";
    EXPECT_LT(first, static_cast<size_t>(kRate / 30)) << "within two frames of the hit";
    // The clip's own release ends it below the floor a little early; nothing cuts it shorter.
    const float crash = sounds->crash->length();
    EXPECT_GT(static_cast<float>(last - first) / kRate, crash - 0.05f);
    EXPECT_GT(SoundStats::dbfs(measureStereo(s, kRate).peak), -12.f);
}

TEST_F(RecordedDrive, ATrafficCarBesideTheListenerIsHeardOnItsSideAndNotFromAfar) {
    Transform& ears = carSilentBesideTraffic();
    GameObject* traffic = trafficCar();
    ASSERT_NE(traffic, nullptr);
    auto* note = traffic->getComponentInChildren<content::EngineSound>();
    ASSERT_NE(note, nullptr) << "traffic cars share the engine sound";
    struct Case {
        float right;  // metres to the listener's right (negative: left)
        bool heard;
    };
    const Case cases[] = {{12, true}, {-12, true}, {200, false}};
    for (const Case& c : cases) {
        // The camera follows the standing car: place the traffic car each frame.
        auto place = [&] {
            traffic->transform().setPosition(ears.position() + ears.right() * c.right);
        };
        for (int i = 0; i < 40; ++i) {
            place();
            h.step();
        }
        const size_t from = heardFrames();
        for (int i = 0; i < 30; ++i) {
            place();
            h.step();
        }
        const std::vector<float> s = heard(from, heardFrames());
        const float left = channelRms(s, 0), right = channelRms(s, 1);
        SCOPED_TRACE(c.right);
        if (!c.heard) {
            EXPECT_LT(SoundStats::dbfs(std::max(left, right)), -80.f);
            EXPECT_FALSE(note->source->isPlaying()) << "a far car gives its voice up";
            continue;
        }
        EXPECT_GT(SoundStats::dbfs(std::max(left, right)), -50.f);
        if (c.right > 0)
            EXPECT_GT(right, 1.5f * left);
        else
            EXPECT_GT(left, 1.5f * right);
        EXPECT_LT(measureStereo(s, kRate).correlation, 0.99f);
    }
}

TEST_F(RecordedDrive, ATrafficCarKnockedOutOfTrafficFallsSilentWithoutAClick) {
    Transform& ears = carSilentBesideTraffic();
    GameObject* traffic = trafficCar();
    ASSERT_NE(traffic, nullptr);
    auto* note = traffic->getComponentInChildren<content::EngineSound>();
    auto* lane = traffic->getComponent<traffic::TrafficDriver>();
    ASSERT_NE(note, nullptr);
    ASSERT_NE(lane, nullptr);
    // The camera follows the standing car: keep the traffic car 10 m to its right.
    auto listenFor = [&](int frames) {
        const size_t from = heardFrames();
        for (int i = 0; i < frames; ++i) {
            traffic->transform().setPosition(ears.position() + ears.right() * 10.f);
            h.step();
        }
        return heard(from, heardFrames());
    };
    const SoundStats idling = measureStereo(listenFor(40), kRate);
    ASSERT_GT(SoundStats::dbfs(idling.rms), -50.f) << "the traffic car is heard idling";

    // The patrol car rams it: the car leaves traffic and its engine dies.
    Collision hit;
    hit.gameObject = car;
    hit.relativeVelocity = {0, 0, -25};
    traffic->getComponent<game::TSSimpleCar>()->onCollisionEnter(hit);
    ASSERT_TRUE(lane->crashed);
    float lastVolume = note->source->volume;
    const size_t from = heardFrames();
    for (int i = 0; i < 60; ++i) {
        listenFor(1);
        if (!note->source->isPlaying()) break;
        EXPECT_LE(note->source->volume, lastVolume) << "it runs down, frame " << i;
        lastVolume = note->source->volume;
    }
    EXPECT_FALSE(note->source->isPlaying()) << "it gives its voice up";
    const std::vector<float> dying = heard(from, heardFrames());
    EXPECT_TRUE(findClicks(dying, kRate).empty());
    EXPECT_LE(measureStereo(dying, kRate).largestStep, idling.largestStep * 1.3f + 0.005f);
    EXPECT_LT(SoundStats::dbfs(measureStereo(listenFor(20), kRate).rms), -80.f) << "silent";

    // Taken back into traffic, it runs again.
    lane->crashed = false;
    EXPECT_GT(SoundStats::dbfs(measureStereo(listenFor(40), kRate).rms), -50.f);
}

}  // namespace
}  // namespace hv::test
