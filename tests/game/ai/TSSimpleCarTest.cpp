/*
 * Builds a traffic car in a small physics and audio world, gives it driver commands frame by frame
 * and compares its speed, position, colliders and sound with hand-computed numbers. makeCar()
 * assembles the object while inactive and switches it on last; drive() then hands a command to the
 * car's TrafficDriver and runs a frame, repeatedly. The crash table calls onCollisionEnter()
 * directly, while a separate test gets its collision from moving bodies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "game/ai/TSSimpleCar.h"
#include "game/core/CosSinFast.h"
#include "platform/traffic/TrafficDriver.h"
#include "support/EngineFixture.h"

namespace {

using game::TSSimpleCar;
using hv::Vector3;

/// One physics step per frame, a wide flat ground on layer 9 with its top at y = 0, and a
/// traffic car standing on it, facing +z.
class TSSimpleCarTest : public ::testing::Test {
protected:
    // The 0.02 s step appears again in drive() and in expectations such as 12.5f * 0.02f and 39 *
    // 0.02f * 5, so a new value here has to be carried into them.
    hv::test::Harness h2{0.02f};

    void SetUp() override {
        hv::PhysicsWorld::install(engine());
        hv::AudioSystem::install(engine());
        game::CosSinFast::InitTab();
        hv::GameObject* ground = hv::createObject("Ground");
        // The box reaches 200 each way in x and z, which is why a car placed at x = 300 has no
        // ground under it.
        ground->addComponent<hv::BoxCollider>(Vector3{400, 2, 400}, Vector3{0, -1, 0});
        ground->setLayer(9);
    }

    /// A car like the game's traffic cars: kinematic body, hull, driver, body, sound, wheels.
    TSSimpleCar* makeCar(int number = 0, Vector3 at = {0, 0.1f, 0}) {
        hv::GameObject* g = hv::createObject("Car" + std::to_string(number));
        g->setActive(false);  // complete before it awakes, as a template is
        g->tag = "TrafficCar";
        g->transform().setPosition(at);
        g->addComponent<hv::Rigidbody>()->setMass(1200);
        g->addComponent<hv::BoxCollider>(Vector3{1.8f, 1.2f, 4.4f}, Vector3{0, 0.9f, 0});
        g->addComponent<traffic::TrafficDriver>()->setCarNumber(number);
        auto* s = g->addComponent<hv::AudioSource>();
        s->setClip(hv::ClipSynth::tone("hum", hv::Waveform::Triangle, 50, 0.5f));
        s->loop = true;
        auto* car = g->addComponent<TSSimpleCar>();
        const Vector3 wheelAt[4] = {
            {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            hv::GameObject* w = hv::createObject("Wheel", &g->transform());
            w->transform().setLocalPosition(wheelAt[i]);
            w->addComponent<hv::BoxCollider>(Vector3{0.25f, 0.6f, 0.6f});
            car->AllWheels[static_cast<size_t>(i)] = w;
        }
        // The creation test reads the start values without running a frame, so they must be set by
        // the time this call returns.
        g->setActive(true);
        return car;
    }
    static traffic::TrafficDriver& driverOf(TSSimpleCar* car) {
        return *car->gameObject().getComponent<traffic::TrafficDriver>();
    }
    /// Runs frames with the same command each physics step, as a driver would give it.
    void drive(TSSimpleCar* car, float steering, float brake, int frames) {
        for (int i = 0; i < frames; ++i) {
            driverOf(car).command(steering, brake, brake > 0 ? 0.0f : 1.0f, false, 0.02f);
            h().step();
        }
    }
    hv::test::Harness& h() { return h2; }
    hv::Engine& engine() { return h2.engine(); }
    void TearDown() override { h2.engine().world().clear(); }
    // True as soon as one wheel collider is enabled. Expecting false therefore proves the four are
    // off, while expecting true proves only that at least one is on.
    static bool wheelCollidersOn(TSSimpleCar* car) {
        bool any = false;
        for (const auto& w : car->AllWheels)
            any = any || w->getComponent<hv::BoxCollider>()->enabled();
        return any;
    }
};

TEST_F(TSSimpleCarTest, CreationScalesTheRatesAndEnablingStartsDrivenAtHalfSpeed) {
    TSSimpleCar* car = makeCar();
    EXPECT_FLOAT_EQ(car->accXZ_imposter, 5);
    EXPECT_FLOAT_EQ(car->turnSpeed_imposter, 150);
    EXPECT_TRUE(car->superSimplePhysics);
    EXPECT_FALSE(car->crashed);
    EXPECT_FLOAT_EQ(car->vitesseXZ_imposter, 6.5f);
    EXPECT_TRUE(car->gameObject().getComponent<hv::Rigidbody>()->isKinematic());
    EXPECT_FALSE(wheelCollidersOn(car));
}

TEST_F(TSSimpleCarTest, TargetSpeedFollowsTheSteeringAndTheBrake) {
    struct Case {
        float steering, brake, speed;
    };
    // Cap 13: full at 0, 1 - 2|s| between, a fifth from |s| >= 0.4, 0 while braking.
    const Case cases[] = {{0, 0, 13},      {0.2f, 0, 7.8f}, {-0.2f, 0, 7.8f},
                          {0.4f, 0, 2.6f}, {0.5f, 0, 2.6f}, {1, 0, 2.6f},
                          {-1, 0, 2.6f},   {0, 1, 0},       {0.5f, 1, 0}};
    // Steering 0.2 gives 13 × (1 - 0.4) = 7.8. At 0.5 the slope alone would give 0, but the fifth
    // takes over and holds 13 / 5 = 2.6.
    for (const Case& c : cases) {
        TSSimpleCar* car = makeCar();
        h().step();
        // 150 frames are 3 s. From 6.5, reaching 13 at 12.5 per second takes 0.52 s and stopping
        // at 10 per second takes 0.65 s, so the speed has settled on its target.
        drive(car, c.steering, c.brake, 150);
        EXPECT_NEAR(car->mySpeed, c.speed, 1e-3f)
            << "steering " << c.steering << " brake " << c.brake;
        EXPECT_NEAR(driverOf(car).askSpeed(), c.speed / traffic::kDriverUnit, 1e-3f);
        EXPECT_EQ(car->isBreaking, c.brake > 0);
        hv::destroy(&car->gameObject());
        h().step();
    }
}

TEST_F(TSSimpleCarTest, GainsAndLosesSpeedAtTheirLimitsAndNeverReverses) {
    TSSimpleCar* car = makeCar();
    drive(car, 0, 0, 1);
    // One step gains 12.5 × 0.02 = 0.25, giving 6.75. Braking below is weaker, 10 × 0.02 = 0.2 a
    // step, giving 12.8 from 13.
    EXPECT_NEAR(car->mySpeed, 6.5f + 12.5f * 0.02f, 1e-4f);
    drive(car, 0, 0, 100);
    ASSERT_NEAR(car->mySpeed, 13, 1e-4f);
    drive(car, 0, 1, 1);
    EXPECT_NEAR(car->mySpeed, 13 - 10 * 0.02f, 1e-4f);
    const Vector3 before = car->transform().position();
    drive(car, 0, 1, 200);
    EXPECT_FLOAT_EQ(car->mySpeed, 0);
    drive(car, 0, 1, 50);
    // Stopping from 13 at 10 per second squared takes 13² / (2 × 10) = 8.45 units; the rest is
    // tolerance.
    EXPECT_LT((car->transform().position() - before).z, 13 * 13 / 20.0f + 0.5f);
    EXPECT_GE(car->transform().position().z, before.z);  // stopped forward, never backing
}

TEST_F(TSSimpleCarTest, GroundRaysAreStaggeredByCarNumber) {
    // Each car casts at its first step; the second ray comes after the car's own offset.
    struct Case {
        int number, secondRayStep;
    };
    const Case cases[] = {{0, 8}, {3, 6}, {5, 4}};
    for (const Case& c : cases) {
        // Cars of earlier cases stay in the world, so the number also spaces them out: x = 0, 30
        // and 50, still on the ground.
        TSSimpleCar* car = makeCar(c.number, {static_cast<float>(c.number) * 10, 0.1f, 0});
        std::vector<int> raySteps;
        for (int step = 1; step <= 60; ++step) {
            // The count only grows with casts, so a rise across a single frame marks a step in
            // which this car cast a ray.
            const long before = car->groundRays();
            drive(car, 0, 1, 1);
            if (car->groundRays() > before) raySteps.push_back(step);
        }
        ASSERT_GE(raySteps.size(), 2u);
        EXPECT_EQ(raySteps[0], 1) << "car " << c.number;
        EXPECT_EQ(raySteps[1], c.secondRayStep) << "car " << c.number;
        // In the long run one ray per 0.15 s: 8 in the 1.2 s.
        EXPECT_NEAR(static_cast<int>(raySteps.size()), 8, 1) << "car " << c.number;
    }
}

TEST_F(TSSimpleCarTest, HugsTheGroundAndSinksWhereThereIsNone) {
    // Starting half a unit too high, the car must come down to 0.1. The distance then reads 1.1
    // with the ground at 0, so it is counted from one unit above the car's origin.
    TSSimpleCar* car = makeCar(0, {0, 0.6f, 0});
    drive(car, 0, 1, 100);
    EXPECT_NEAR(car->transform().position().y, 0.1f, 0.02f);
    EXPECT_NEAR(car->groundDistanceNow(), 1.1f, 0.02f);

    TSSimpleCar* lost = makeCar(1, {300, 0.1f, 0});  // beyond the ground's edge
    drive(lost, 0, 1, 1);
    const float y0 = lost->transform().position().y;
    drive(lost, 0, 1, 5);
    // With nothing under the car the distance reads 5, and it sinks at 39 per second: 39 × 0.02 ×
    // 5 = 3.9 units in five steps. y0 is taken after the first step so only those five count.
    EXPECT_FLOAT_EQ(lost->groundDistanceNow(), 5);
    EXPECT_NEAR(y0 - lost->transform().position().y, 39 * 0.02f * 5, 1e-3f);
}

TEST_F(TSSimpleCarTest, CrashesOnlyAboveTwentyAndOnlyWithPlayerOrTrafficCar) {
    struct Case {
        const char* tag;
        float speed;
        bool crash;
    };
    // The limit is strict: 20 leaves the car driven and 20.01 wrecks it. The two tags at 40 show
    // that speed alone is not enough.
    const Case cases[] = {{"Player", 20.01f, true}, {"TrafficCar", 25, true},
                          {"Player", 20, false},    {"TrafficCar", 12, false},
                          {"Untagged", 40, false},  {"TopWater", 40, false}};
    for (const Case& c : cases) {
        TSSimpleCar* car = makeCar();
        h().step();
        hv::GameObject* other = hv::createObject("Other");
        other->tag = c.tag;
        hv::Collision hit;
        hit.gameObject = other;
        hit.relativeVelocity = {0, 0, -c.speed};
        car->onCollisionEnter(hit);
        EXPECT_EQ(car->crashed, c.crash) << c.tag << " at " << c.speed;
        EXPECT_EQ(driverOf(car).crashed, c.crash) << c.tag << " at " << c.speed;
        // A crash has to switch these together: the body leaves kinematic mode, wheel colliders
        // come on and the sound stops.
        EXPECT_EQ(car->gameObject().getComponent<hv::Rigidbody>()->isKinematic(), !c.crash);
        EXPECT_EQ(wheelCollidersOn(car), c.crash);
        EXPECT_EQ(car->gameObject().getComponent<hv::AudioSource>()->isPlaying(), !c.crash);
        hv::destroy(&car->gameObject());
        hv::destroy(other);
        h().step();
    }
}

TEST_F(TSSimpleCarTest, AHardHitInThePhysicsWorldFreesTheCarAndReEnablingDrivesItAgain) {
    TSSimpleCar* car = makeCar();
    drive(car, 0, 1, 60);  // standing
    hv::GameObject* ram = hv::createObject("Ram");
    ram->tag = "Player";
    ram->transform().setPosition({0, 0.9f, -8});
    auto* rb = ram->addComponent<hv::Rigidbody>();
    rb->setMass(1300);
    // Without gravity the ram keeps its height of 0.9, where its box overlaps the car's hull.
    rb->setUseGravity(false);
    ram->addComponent<hv::BoxCollider>(Vector3{1.8f, 1.2f, 4.4f});
    rb->setVelocity({0, 0, 30});
    for (int i = 0; i < 30 && !car->crashed; ++i)
        drive(car, 0, 1, 1);
    ASSERT_TRUE(car->crashed);
    drive(car, 0, 0, 20);
    EXPECT_FALSE(car->gameObject().getComponent<hv::Rigidbody>()->isKinematic());
    EXPECT_GT(car->transform().position().z, 0.5f);  // pushed along by the hit

    // Switching the object off and on runs the enabling path again, which must undo the crash and
    // restore the half-speed start.
    car->gameObject().setActive(false);
    car->gameObject().setActive(true);
    EXPECT_FALSE(car->crashed);
    EXPECT_TRUE(car->superSimplePhysics);
    EXPECT_TRUE(car->gameObject().getComponent<hv::Rigidbody>()->isKinematic());
    EXPECT_FLOAT_EQ(car->vitesseXZ_imposter, 0.5f * car->MaxSpeed);
    EXPECT_FALSE(wheelCollidersOn(car));
}

TEST_F(TSSimpleCarTest, WheelsSpinOnlyInNearRangeAndTheEngineNoteFollowsTheSpeed) {
    TSSimpleCar* car = makeCar();
    h().step();
    // Index 2 is a rear wheel, so a change in its rotation comes from rolling and not from
    // steering.
    hv::GameObject* wheel = car->AllWheels[2].get();
    const hv::Quaternion rest = wheel->transform().localRotation();
    drive(car, 0, 0, 20);
    EXPECT_TRUE(wheel->transform().localRotation() == rest);
    driverOf(car).setNear(true);
    EXPECT_TRUE(car->animWheel);
    drive(car, 0.2f, 0, 20);
    EXPECT_FALSE(wheel->transform().localRotation() == rest);
    // Front wheels point 45 × steering degrees.
    const Vector3 axle = car->AllWheels[0]->transform().localRotation() * Vector3::right();
    // Spin turns the wheel about this axle and leaves its direction alone, so only steering shows.
    // A turn by a about y moves right to (cos a, 0, -sin a), hence the minus sign; steering 0.2
    // gives 45 × 0.2 = 9 degrees.
    EXPECT_NEAR(std::atan2(-axle.z, axle.x) * 57.29578f, 9, 0.5f);
    driverOf(car).setNear(false);
    EXPECT_FALSE(car->animWheel);

    auto* sound = car->gameObject().getComponent<hv::AudioSource>();
    // At the steady 7.8 for steering 0.2 this is 7.8 / 13 + 0.75 = 1.35. With MaxSpeed cut to 2
    // the same sum would be 4.65, which the limit of 2 holds back.
    EXPECT_NEAR(sound->pitch, std::fabs(car->mySpeed / car->MaxSpeed) + 0.75f, 1e-4f);
    car->MaxSpeed = 2;  // without a new command the old cap holds: far above, the pitch stops at 2
    h().step();
    EXPECT_FLOAT_EQ(sound->pitch, 2);
}

}  // namespace
