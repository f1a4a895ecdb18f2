/*
 * Drives the player's car over the flat test ground and checks the outcome in numbers: pad rumble,
 * a remapped throttle, acceleration, cornering, braking into reverse and the turning circle. The
 * fixture finds the car's components and calls startDriving(); the tests then advance the world
 * frame by frame with drive(throttle, steer), except the key test, which holds raw keys and lets
 * time run. Results are read back from the components, the car's transform and the static Config
 * values. Speeds are in units per second until multiplied by kKmh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

#include "content/cars/TestGround.h"
#include "game/player/CarPhysics.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;

class DrivingTest : public TestGroundTest {
protected:
    void SetUp() override {
        TestGroundTest::SetUp();
        if (HasFatalFailure()) return;
        pm = car->getComponent<game::PlayerMove>();
        physics = car->getComponent<game::CarPhysics>();
        vehicle = car->getComponent<VehicleController>();
        startDriving();
    }
    game::PlayerMove* pm = nullptr;
    game::CarPhysics* physics = nullptr;
    VehicleController* vehicle = nullptr;
};

// For example, 110 km/h on the display is about 35.5 units/s.
constexpr float kKmh = 3.1f;  // displayed km/h per unit per second

TEST_F(DrivingTest, AHarderCrashShakesThePadHarderAndAFlatRunNotAtAll) {
    // Along the flat ground: no knock, no rumble.
    for (int i = 0; i < 60; ++i)
        drive(1, 0);
    // The count must still be 0 here, because the loop below takes any other value as the sign
    // that the wall was hit.
    EXPECT_EQ(engine().input().lastRumble().count, 0);

    const Vector3 at = car->transform().position();
    const Vector3 ahead = car->transform().forward();
    // Placed from the car's pose after the flat run, so it stands 30 units ahead and square to the
    // path wherever that run ended.
    staticBox("Wall", at + ahead * 30 + Vector3{0, 1, 0}, {40, 4, 1}, 0)
        ->transform()
        .setRotation(car->transform().rotation());
    float strength = 0;
    for (int i = 0; i < 240 && engine().input().lastRumble().count == 0; ++i)
        drive(1, 0);
    ASSERT_GT(engine().input().lastRumble().count, 0) << "the wall was hit";
    strength = engine().input().lastRumble().strength;
    EXPECT_GT(strength, 0.4f);
    EXPECT_LE(strength, 1.f);
    // Closing speeds in between scale the strength up to the full shake.
    EXPECT_LT(game::CarPhysics::rumbleStrength(6), game::CarPhysics::rumbleStrength(15));
    // The scale is flat at both ends, 0 at a closing speed of 2 and 1 at 40, and must rise between
    // 6 and 15.
    EXPECT_EQ(game::CarPhysics::rumbleStrength(2), 0) << "a nudge is no knock";
    EXPECT_EQ(game::CarPhysics::rumbleStrength(40), 1);
}

TEST_F(DrivingTest, ARemappedThrottleKeyDrivesTheCarAndTheOldOneNoLonger) {
    // This test holds raw keys instead of calling drive(), so the binding itself is what gets
    // exercised.
    driver->driving = false;
    auto& raw = engine().input().raw();
    engine().input().bindings().bind(Action::Throttle, 0, Key::I);
    // The second slot is emptied too, since a key left there would still work the throttle.
    engine().input().bindings().bind(Action::Throttle, 1, Key::None);
    raw.keys[static_cast<size_t>(Key::Up)] = true;
    h.runFor(1.5f);
    raw.keys[static_cast<size_t>(Key::Up)] = false;
    EXPECT_LT(std::fabs(physics->Speed), 0.5f) << "Up is nobody's key now";
    raw.keys[static_cast<size_t>(Key::I)] = true;
    h.runFor(3);
    raw.keys[static_cast<size_t>(Key::I)] = false;
    EXPECT_GT(physics->Speed * 3.1f, 30) << "the new key is the throttle";
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

TEST_F(DrivingTest, AcceleratesPastHundredStraightThenTakesFullLockWithoutFlipping) {
    EXPECT_NEAR(car->transform().position().y, content::testground::kGroundY, 0.05f)
        << "the car rests with its origin on the ground";

    // Keyboard path: a throttle and a steering command every frame.
    float t = 0;
    float t100 = -1;
    // Runs on to 110 km/h so that the full lock starts above 100; the 12 s limit ends the loop for
    // a car that never gets there.
    while (t < 12 && physics->Speed * kKmh < 110) {
        drive(1, 0);
        t += h.frameSeconds();
        // Set once, on the first frame at 100 km/h or more; -1 means not reached.
        if (t100 < 0 && physics->Speed * kKmh >= 100) t100 = t;
    }
    ASSERT_GT(t100, 0) << "never reached 100 km/h";
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_NEAR(car->transform().position().x, content::testground::kCentre.x, 0.5f)
        << "straight line";
    EXPECT_EQ(vehicle->wheelsTouching(), 4);

    const float headingBefore = car->transform().eulerAngles().y;
    float turned = 0, lowestUp = 1, last = headingBefore;
    for (int i = 0; i < int(4 / h.frameSeconds()); ++i) {
        drive(1, 1);
        const float heading = car->transform().eulerAngles().y;
        // Summing frame by frame survives the wrap at 360: from 350 to 10 degrees adds 20, not
        // -340, and turns beyond 180 degrees count in full.
        turned += hv::mathf::deltaAngle(last, heading);
        last = heading;
        lowestUp = std::min(lowestUp, car->transform().up().y);
    }
    EXPECT_GT(turned, 90) << "full lock turns right";
    // up.y is the cosine of the tilt, so 0.9 allows a lean of about 26 degrees.
    EXPECT_GT(lowestUp, 0.9f) << "the car stays on its wheels";
    EXPECT_EQ(vehicle->wheelsTouching(), 4);
    std::printf(
        "[figures] 0-100 km/h %.2f s; heading change at full lock from 110 km/h: %.0f deg "
        "in 4 s\n",
        t100, turned);
}

TEST_F(DrivingTest, TopSpeedShowsAboutOneHundredSixtyKilometresPerHour) {
    // Ten seconds to reach the top speed, then the best of 60 more frames is taken.
    for (int i = 0; i < int(10 / h.frameSeconds()); ++i)
        drive(1, 0);
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        drive(1, 0);
        top = std::max(top, physics->Speed);
    }
    EXPECT_NEAR(top * kKmh, 160, 3);
    // The record is kept in units per second, not in displayed km/h.
    EXPECT_NEAR(Config::MaxSpeed, top, 0.5f) << "free roam keeps the record";
    std::printf("[figures] top speed %.2f units/s = %.1f km/h\n", top, top * kKmh);
}

TEST_F(DrivingTest, PullingBackBrakesFromHundredToRestThenReverses) {
    while (physics->Speed * kKmh < 100)
        drive(1, 0);
    const float z0 = car->transform().position().z;
    float t = 0;
    while (physics->Speed > 0.5f && t < 10) {
        drive(-1, 0);
        t += h.frameSeconds();
        // Near rest the same pull goes over from braking to reversing, so the brake is checked
        // only above 1.5 units/s; once the car backs up, brakeInput must be 0.
        if (physics->Speed > 1.5f) {
            ASSERT_EQ(vehicle->brakeInput, pm->breakForce);
        }
    }
    // The change in z alone serves as the distance because the car runs straight along that axis.
    const float distance = car->transform().position().z - z0;
    EXPECT_LT(t, 4) << "brakes hard";
    EXPECT_GT(car->transform().up().y, 0.95f);
    h.runFor(0.2f);
    for (int i = 0; i < 60; ++i)
        drive(-1, 0);
    // Speed is signed, negative when rolling backwards.
    EXPECT_LT(physics->Speed, -1) << "then backs up";
    EXPECT_EQ(vehicle->brakeInput, 0);
    std::printf("[figures] 100-0 km/h in %.2f s over %.1f units\n", t, distance);
}

TEST_F(DrivingTest, TurningCircleAtWalkingPace) {
    // The limits start inside out, so the first measured point replaces all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // Hold about 18 km/h, then full lock; measure the path of a whole circle and more.
    for (int i = 0; i < int(16 / h.frameSeconds()); ++i) {
        // Holds the speed by switching: full throttle up to 5 units/s, none above. Before the run
        // is in game the throttle stays on whatever the speed.
        const float throttle = Config::Step == Config::stepInGame && physics->Speed > 5 ? 0 : 1;
        drive(throttle, i > 120 ? 1.f : 0.f);
        // The lock goes on after frame 120; the next 240 frames let the car settle into its circle
        // and are left out of the measurement.
        if (i > 360) {
            const Vector3 p = car->transform().position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    const float across = std::max(maxX - minX, maxZ - minZ);
    EXPECT_LT(across, 16) << "tight enough for a three-point turn on a country road";
    // A full circle fills a square box, while half of one would measure about 14 by 7, so equal
    // sides also show that the path closed.
    EXPECT_NEAR(maxX - minX, maxZ - minZ, 0.5f) << "a circle, not a spiral";
    std::printf("[figures] turning circle %.1f units across at %.1f units/s\n", across,
                physics->Speed);
}

}  // namespace
}  // namespace hv::test
