/*
 * Drives a simulated car through a headless physics world and checks speed, steering, braking and
 * wheel contact against tolerance bands. A typical test lays down ground, creates the car, runs a
 * short settling time so the wheels carry it, then sets inputs or a starting velocity and reads
 * the results while stepping. Inputs stay on the controller between steps, so a value set once
 * acts until it is overwritten. The world is shared by all runs within one test, so a test that
 * compares runs removes the earlier car and ground first. Some tests also print their measured
 * figures.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/vehicle/VehicleFixture.h"

namespace hv::test {
namespace {

// Converts units per second to km/h for the 0-100 figure: 100 km/h is reached at 100 / 3.1, about
// 32.3 units per second.
constexpr float kKmhPerUnit = 3.1f;

class SpeedLimitTest : public VehicleTest, public ::testing::WithParamInterface<float> {};

TEST_P(SpeedLimitTest, FullThrottleReachesAndHoldsTheTopSpeed) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    v->maxSpeed = GetParam();
    h.runFor(1.f);
    const float idle = v->engineLoad();
    v->motorInput = 1;
    // runUntil gives -1 when the time runs out, so the check for a result above 0 catches a car
    // that never gets there. For a limit of 30 the mark is 28.5.
    const float t95 = runUntil(30, [&] { return v->speed() >= 0.95f * v->maxSpeed; });
    ASSERT_GT(t95, 0) << "95 % of " << v->maxSpeed << " never reached";
    EXPECT_GT(v->engineLoad(), idle);
    h.runFor(5.f);
    // The extremes over 8 s, 400 steps, show overshoot or hunting that a single reading at the end
    // could miss. At a limit of 30 the speed must stay between 29.1 and 30.6.
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < int(8 / kDt); ++i) {
        h.step();
        lo = std::min(lo, v->speed());
        hi = std::max(hi, v->speed());
    }
    EXPECT_GE(lo, 0.97f * v->maxSpeed);
    EXPECT_LE(hi, 1.02f * v->maxSpeed);
    EXPECT_TRUE(upright(*v));
    EXPECT_EQ(v->wheelsTouching(), 4);
    EXPECT_NEAR(v->transform().position().x, 0, 0.5f) << "it runs straight";
    EXPECT_LE(v->engineLoad(), 1.f);
    std::printf("[figures] maxSpeed %.1f: 95%% after %.2f s, held %.2f..%.2f u/s\n", v->maxSpeed,
                t95, lo, hi);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpeedLimitTest, ::testing::Values(15.f, 30.f, 51.6f));

TEST_F(VehicleTest, EngineBrakingSlowsOnlyALiftedThrottleAndNeverPullsBackwards) {
    // Coasting from 25 units/s for 3 s: the engine's drag adds about its own deceleration to
    // the tyres' and the air's, and does nothing under throttle or against a held brake.
    struct Case {
        const char* what;
        float engineBraking, motor, brake;
        float extraLo, extraHi;  // speed lost beyond the plain car's, units/s
    };
    const Case cases[] = {
        {"no engine braking", 0, 0, 0, -0.1f, 0.1f},
        {"engine braking off the throttle", 2, 0, 0, 5.0f, 6.5f},
        {"engine braking under throttle", 2, 0.5f, 0, -0.1f, 0.1f},
        {"engine braking with the brake held", 2, 0, 0.3f, -0.1f, 0.1f},
    };
    // Returns the speed lost over 3 s after a 25 units/s start, in a world emptied first so that
    // no earlier car or ground affects the result. One step passes before the first reading, so
    // its own loss is left out.
    auto lost = [&](float engineBraking, float motor, float brake) {
        h.engine().world().clear();
        flatGround();
        VehicleController* v = car({0, 0.4f, 0});
        v->tuning.engineBraking = engineBraking;
        h.runFor(1.f);
        v->rigidbody()->setVelocity(v->transform().forward() * 25.f);
        v->motorInput = motor;
        v->brakeInput = brake;
        h.step();
        const float from = v->speed();
        h.runFor(3.f);
        return from - v->speed();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Subtracting a run with the same inputs but no engine braking takes out the other drag
        // and the wheel brakes, leaving the engine's share. A setting of 2 over 3 s comes to about
        // 6 units/s, inside the 5.0 to 6.5 band.
        const float extra = lost(c.engineBraking, c.motor, c.brake) - lost(0, c.motor, c.brake);
        EXPECT_GE(extra, c.extraLo);
        EXPECT_LE(extra, c.extraHi);
    }

    // Left to roll out, it comes to rest and stays there.
    h.engine().world().clear();
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    v->tuning.engineBraking = 2;
    h.runFor(1.f);
    v->rigidbody()->setVelocity(v->transform().forward() * 10.f);
    float lowest = 10;
    for (int i = 0; i < int(15 / kDt); ++i) {
        h.step();
        lowest = std::min(lowest, v->speed());
    }
    EXPECT_LT(std::fabs(v->speed()), 0.2f);
    EXPECT_GT(lowest, -0.2f) << "it never rolls backwards";
}

TEST_F(VehicleTest, DownhillTheLimitStillHolds) {
    // A 6 % slope falling toward +Z.
    auto field = std::make_shared<Heightfield>();
    // Three rows 1000 units apart along Z, at heights 120, 60 and 0, give the drop of 0.06 per
    // unit. The heights are stored row by row, with X running fastest.
    field->samplesX = field->samplesZ = 3;
    field->sizeX = 100;
    field->sizeZ = 2000;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            field->heights.push_back(120 - 0.06f * 1000 * float(z));
    GameObject* hill = createObject("Hill");
    hill->setLayer(9);
    hill->transform().setPosition({-50, 0, -1000});
    hill->addComponent<TerrainCollider>(field);
    // At 20 units in from the upper edge the slope is at 120 - 0.06 * 20 = 118.8, so the car
    // starts 0.7 above it.
    VehicleController* v = car({0, 119.5f, -980});
    h.runFor(1.f);
    v->motorInput = 1;
    float hi = 0;
    for (int i = 0; i < int(20 / kDt); ++i) {
        h.step();
        hi = std::max(hi, v->speed());
    }
    EXPECT_GT(hi, 0.95f * kTopSpeed);
    EXPECT_LE(hi, 1.02f * kTopSpeed);
    EXPECT_LT(v->transform().position().z, 1000.f) << "still on the hill";
}

TEST_F(VehicleTest, AccelerationAndFullBrakeFromTopSpeed) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    h.runFor(1.f);
    v->motorInput = 1;
    const float t100 = runUntil(20, [&] { return v->speed() * kKmhPerUnit >= 100; });
    ASSERT_GT(t100, 0);
    EXPECT_GT(t100, 2.f) << "0-100 km/h";
    EXPECT_LT(t100, 8.f) << "0-100 km/h";
    ASSERT_GT(runUntil(30, [&] { return v->speed() >= 0.99f * kTopSpeed; }), 0);

    const float from = v->speed();
    const Vector3 start = v->transform().position();
    v->motorInput = 0;
    v->brakeInput = 1;
    const float stopTime = runUntil(15, [&] { return v->speed() < 0.05f; });
    ASSERT_GT(stopTime, 0);
    const float distance = Vector3::distance(start, v->transform().position());
    EXPECT_GT(distance, 35.f);
    EXPECT_LT(distance, 75.f);
    EXPECT_TRUE(upright(*v));
    EXPECT_NEAR(v->transform().position().x, 0, 0.5f) << "it brakes straight";
    h.runFor(1.f);
    EXPECT_NEAR(v->speed(), 0, 0.05f) << "and stays stopped, not reversing";
    std::printf("[figures] 0-100 km/h %.2f s; brake from %.1f u/s: %.1f units in %.2f s\n", t100,
                from, distance, stopTime);
}

// One steering run: start heading, input and the side the car should end up on. At 90 degrees it
// looks along +X, so a clockwise turn takes it toward -Z.
struct SteerCase {
    float yaw;            // heading of the car, degrees
    float steer;          // input
    Vector3 turnsToward;  // world direction the car should turn to
};

class SteeringTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, PositiveSteerTurnsClockwiseSeenFromAbove) {
    const SteerCase c = GetParam();
    flatGround();
    VehicleController* v = car({0, 0.4f, 0}, c.yaw);
    h.runFor(0.5f);
    const Vector3 start = v->transform().position();
    v->rigidbody()->setVelocity(v->transform().forward() * 10);
    v->steerInput = c.steer;
    for (int i = 0; i < int(1.5f / kDt); ++i) {
        // Proportional throttle holds about 10 units/s through the turn: full at 8 or less, 0.5 at
        // 9, none from 10 up. It never goes negative, so it does not brake the car or drive it
        // backwards.
        v->motorInput = std::clamp((10 - v->speed()) * 0.5f, 0.f, 1.f);
        h.step();
    }
    const Vector3 moved = v->transform().position() - start;
    EXPECT_GT(Vector3::dot(moved, c.turnsToward), 2.f);
    // The nose must turn as well as the path. It starts at right angles to the target direction,
    // so 0.3 along it means a heading change of about 17.5 degrees.
    EXPECT_GT(Vector3::dot(v->transform().forward(), c.turnsToward), 0.3f);
    EXPECT_GT(v->steerAngle() * c.steer, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Headings, SteeringTest,
                         ::testing::Values(SteerCase{0, 1, {1, 0, 0}}, SteerCase{0, -1, {-1, 0, 0}},
                                           SteerCase{90, 1, {0, 0, -1}},
                                           SteerCase{180, 1, {-1, 0, 0}}));

TEST_F(VehicleTest, FullLockAtModerateSpeedDrivesACircleOnItsWheels) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    h.runFor(0.5f);
    const float target = 12;
    // Speed control for the lap: full throttle at 10 or below, none at 12, and up to 0.3 of
    // reverse input from 12.6 on, so that excess speed is taken off too.
    auto hold = [&] { v->motorInput = std::clamp((target - v->speed()) * 0.5f, -0.3f, 1.f); };
    ASSERT_GT(runUntil(10,
                       [&] {
                           hold();
                           return v->speed() >= target * 0.98f;
                       }),
              0);
    v->steerInput = 1;
    h.runFor(2.f);  // settle into the turn
    std::vector<Vector3> path;
    float minUp = 1, turned = 0;
    Vector3 lastForward = v->transform().forward();
    int airborneSteps = 0;
    // Adding up the signed heading change of each step lets the sum pass 180 degrees, which one
    // angle between start and end could not show. A car turning the wrong way counts down, so the
    // cap of 2000 steps, 40 s, ends the loop.
    while (turned < 360 && path.size() < 2000) {
        hold();
        h.step();
        const Vector3 f = v->transform().forward();
        turned += Vector3::signedAngle(lastForward, f, Vector3::up());
        lastForward = f;
        path.push_back(v->transform().position());
        minUp = std::min(minUp, v->transform().up().y);
        airborneSteps += v->wheelsTouching() < 3 ? 1 : 0;
    }
    ASSERT_GE(turned, 360.f) << "a full turn, clockwise seen from above";
    // The mean position over one full lap approximates the circle's centre, because points on
    // opposite sides cancel out. A partial arc would pull the mean toward itself.
    Vector3 centre;
    for (const Vector3& p : path)
        centre += p;
    centre = centre / float(path.size());
    float radius = 0, spread = 0;
    for (const Vector3& p : path)
        radius += Vector3::distance({p.x, 0, p.z}, {centre.x, 0, centre.z}) / float(path.size());
    for (const Vector3& p : path)
        spread = std::max(
            spread, std::fabs(Vector3::distance({p.x, 0, p.z}, {centre.x, 0, centre.z}) - radius));
    EXPECT_GT(minUp, 0.9f) << "no roll-over";
    EXPECT_EQ(airborneSteps, 0);
    EXPECT_GT(radius, 3.f);
    EXPECT_LT(radius, 15.f);
    EXPECT_LT(spread, 0.15f * radius) << "a steady circle";
    EXPECT_GT(centre.x, v->transform().position().x - 2 * radius) << "centre lies to the right";
    std::printf(
        "[figures] full lock at %.1f u/s: turning circle radius %.2f (diameter %.2f), "
        "lap %.2f s\n",
        target, radius, 2 * radius, float(path.size()) * kDt);
}

class LockToLockTest : public VehicleTest, public ::testing::WithParamInterface<float> {};

TEST_P(LockToLockTest, FullSteeringEitherWayAtSpeedKeepsAllWheelsDown) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    v->maxSpeed = GetParam();
    h.runFor(0.5f);
    v->rigidbody()->setVelocity({0, 0, v->maxSpeed});
    v->motorInput = 1;
    h.runFor(1.f);
    float minUp = 1;
    int lifted = 0;
    // The inputs follow each other without a pause, so the second and third swing the steering
    // from one lock to the other while the car is still cornering. Each is held for 2 s, 100
    // steps.
    for (float steer : {1.f, -1.f, 1.f}) {
        v->steerInput = steer;
        for (int i = 0; i < int(2 / kDt); ++i) {
            h.step();
            minUp = std::min(minUp, v->transform().up().y);
            lifted += v->wheelsTouching() < 4 ? 1 : 0;
        }
    }
    EXPECT_GT(minUp, 0.95f);
    EXPECT_EQ(lifted, 0);
    EXPECT_GT(v->speed(), 0.8f * v->maxSpeed) << "it turns, it does not spin out";
}

INSTANTIATE_TEST_SUITE_P(Speeds, LockToLockTest, ::testing::Values(20.f, 35.f, 51.6f));

TEST_F(VehicleTest, StaysOnItsWheelsOverBumpsAtSpeed) {
    // The field reaches from -800 to 800 and the car starts at -700. Even 52.6 units/s for 16 s
    // covers only about 842 units, so the bumps do not run out.
    bumpyGround(1600, 0.15f, 12);
    VehicleController* v = car({0, 1.2f, -700});
    h.runFor(1.f);
    v->motorInput = 1;
    int steps = 0, airborne = 0, touching = 0;
    float minUp = 1;
    for (; steps < int(16 / kDt); ++steps) {
        h.step();
        minUp = std::min(minUp, v->transform().up().y);
        airborne += v->wheelsTouching() == 0 ? 1 : 0;
        touching += v->wheelsTouching();
    }
    const float meanTouching = float(touching) / float(steps);
    EXPECT_GT(minUp, 0.9f) << "no roll-over, no nose-dive";
    EXPECT_LT(float(airborne) / float(steps), 0.05f);
    EXPECT_GT(meanTouching, 3.f);
    EXPECT_GT(v->speed(), 0.9f * kTopSpeed);
    EXPECT_LE(v->speed(), 1.02f * kTopSpeed);
    EXPECT_LT(std::fabs(v->transform().forward().x), 0.3f) << "bumps do not turn it around";
    std::printf(
        "[figures] bumps: speed %.1f u/s, min up %.3f, airborne steps %d/%d, mean wheels "
        "touching %.2f\n",
        v->speed(), minUp, airborne, steps, meanTouching);
}

TEST_F(VehicleTest, ReverseWorksAndIsLimitedAndThrottleAgainstTheMotionBrakesFirst) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    h.runFor(3.f);  // long enough for an ordinary body to fall asleep
    v->motorInput = -1;
    h.runFor(12.f);
    // Reverse speeds are negative: were this limit 10, the reading would have to lie between -10.2
    // and -9.5.
    const float reverseMax = v->maxSpeed * v->tuning.reverseSpeedRatio;
    EXPECT_LT(v->speed(), -0.95f * reverseMax);
    EXPECT_GT(v->speed(), -1.02f * reverseMax);
    EXPECT_LT(v->transform().position().z, -50.f);

    v->motorInput = 1;  // forward while rolling backwards: brake, then drive
    const float stopped = runUntil(5, [&] { return v->speed() >= 0; });
    ASSERT_GT(stopped, 0);
    EXPECT_LT(stopped, 1.5f);
    h.runFor(2.f);
    EXPECT_GT(v->speed(), 5.f);
}

struct MaskCase {
    uint32_t mask;
    bool standsOnSlab;
};

class WheelRayTest : public VehicleTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(WheelRayTest, WheelsSkipTheirOwnCarTriggersAndLayersOutsideTheMask) {
    flatGround();
    GameObject* slab = createObject("Slab");
    slab->setLayer(12);
    // The slab is 0.2 thick and centred at 0.1, so its top lies at 0.2, while the floor is at 0.
    // The height at which a wheel rests tells which of the two its ray found.
    slab->transform().setPosition({0, 0.1f, 0});
    slab->addComponent<BoxCollider>(Vector3{6, 0.2f, 8});
    GameObject* zone = createObject("Zone");
    zone->transform().setPosition({0, 0.5f, 0});
    zone->addComponent<BoxCollider>(Vector3{10, 1, 10})->setIsTrigger(true);
    VehicleController* v = car({0, 0.6f, 0});
    v->groundMask = GetParam().mask;
    GameObject* sensor = createObject("Sensor", &v->transform());
    sensor->addComponent<SphereCollider>(1.5f)->setIsTrigger(true);
    h.runFor(2.f);
    const WheelPose w = v->wheelPose(2);
    EXPECT_TRUE(w.grounded);
    EXPECT_NEAR(w.position.y - v->tuning.wheelRadius, GetParam().standsOnSlab ? 0.2f : 0.f, 0.02f);
    EXPECT_GT(w.compression, 0.f);
    EXPECT_LT(w.compression, 1.f);
}

// The first mask leaves out layer 8, the car's, and layer 12, the slab's, so the wheels must rest
// on the floor beneath the slab. The second admits the car's own layer too, so there the rays have
// to skip their own car without the mask's help.
INSTANTIATE_TEST_SUITE_P(Masks, WheelRayTest,
                         ::testing::Values(MaskCase{~((1u << 8) | (1u << 12)), false},
                                           MaskCase{layers::kAll, true}));

TEST_F(VehicleTest, WheelPosesSteerAndSpinWithTheCar) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    h.runFor(1.f);
    v->steerInput = 1;
    h.runFor(0.5f);
    const Vector3 front = v->wheelPose(0).rotation * Vector3::forward();
    const Vector3 rear = v->wheelPose(2).rotation * Vector3::forward();
    // With the car at yaw 0, the X of the front wheel's forward vector is the sine of its steering
    // angle, so asin gives the angle back and 180 / pi turns it into degrees.
    EXPECT_NEAR(std::asin(front.x) * 180 / 3.14159265f, v->tuning.maxSteerAngle, 0.5f);
    EXPECT_NEAR(rear.x, 0, 1e-3f);
    EXPECT_LT(v->wheelPose(0).position.x, v->wheelPose(1).position.x) << "0 is the left wheel";

    v->steerInput = 0;
    h.runFor(0.5f);
    const float z0 = v->transform().position().z;
    v->rigidbody()->setVelocity({0, 0, 1});
    h.runFor(0.5f);
    const float travelled = v->transform().position().z - z0;
    ASSERT_GT(travelled, 0.3f);
    // Rolling forward spins the wheel about its axle with a positive pitch of distance/radius.
    const Quaternion rel =
        Quaternion::inverse(v->transform().rotation()) * v->wheelPose(3).rotation;
    // Relative to the car the wheel turns about X, where a rotation by a has x = sin(a/2) and w =
    // cos(a/2). Rolling 0.42 units on a radius of 0.35 would give 1.2 radians.
    const float spin = 2 * std::atan2(rel.x, rel.w);
    EXPECT_NEAR(spin, travelled / v->tuning.wheelRadius, 0.1f);
}

TEST_F(VehicleTest, HardLandingEndsOnTheWheelsNotOnTheBelly) {
    flatGround();
    VehicleController* v = car({0, 6, 0});
    v->rigidbody()->setVelocity({0, -4, 0});
    h.runFor(3.f);
    EXPECT_EQ(v->wheelsTouching(), 4);
    EXPECT_TRUE(upright(*v));
    EXPECT_GT(v->wheelPose(0).compression, 0.f);
    EXPECT_LT(v->wheelPose(0).compression, 1.f);
    v->motorInput = 1;
    h.runFor(1.f);
    EXPECT_GT(v->speed(), 3.f);
}

TEST_F(VehicleTest, DeactivatedCarsLeaveAndComeBackDriving) {
    flatGround();
    VehicleController* v = car({0, 0.4f, 0});
    h.runFor(1.f);
    v->motorInput = 1;
    h.runFor(1.f);
    v->gameObject().setActive(false);
    h.runFor(0.5f);
    // The ground has no Rigidbody, so the car's is the only one that could be counted, and 0 means
    // it has left the physics world.
    EXPECT_EQ(phys.bodyCount(), 0);
    v->gameObject().setActive(true);
    h.runFor(1.f);
    EXPECT_EQ(v->wheelsTouching(), 4);
    // The throttle is not set again after reactivation, so this speed also shows that the input
    // outlived the inactive time.
    EXPECT_GT(v->speed(), 5.f);
    destroy(&v->gameObject());
    h.runFor(0.2f);
    EXPECT_EQ(phys.bodyCount(), 0);
}

// The same car on asphalt and on open ground (the terrain), tuned to feel the difference: there
// it is slower, it rolls out sooner and a sideways shove slides it further before the tyres
// hold it.
TEST_F(VehicleTest, OpenGroundIsSlowerAndLooserThanTheRoad) {
    VehicleTuning t;
    t.openGroundGrip = 0.6f;
    t.openGroundPace = 0.75f;
    t.openGroundDrag = 1.5f;
    struct Run {
        WheelGround ground = WheelGround::None;
        float top = 0;      ///< highest speed in 14 s of full throttle
        float coasted = 0;  ///< speed lost in 3 s off the throttle from 25 u/s
        float slid = 0;     ///< how far a 6 u/s sideways shove at rest slides the car
    };
    auto drive = [this, &t](bool open) {
        Run r;
        // The open ground reaches 700 either side of the origin. From -600, 14 s at 0.75 * 51.6 =
        // 38.7 units/s covers about 542 units, which leaves room for the coasting and braking
        // after it.
        GameObject* g = open ? openGround(1400) : flatGround();
        VehicleController* v = car({0, 0.5f, -600});
        v->tuning = t;
        v->applyTuning();
        h.runFor(1.f);
        r.ground = v->wheelPose(2).ground;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v->wheelPose(i).ground, r.ground) << i;
        v->motorInput = 1;
        for (int i = 0; i < int(14 / kDt); ++i) {
            h.step();
            r.top = std::max(r.top, v->speed());
        }
        Rigidbody* body = v->rigidbody();
        body->setVelocity(v->transform().forward() * 25.f);
        v->motorInput = 0;
        h.runFor(3.f);
        r.coasted = 25 - v->speed();
        // Brings the car to rest before the shove and then lets go, so the slide depends on the
        // tyres' sideways grip and not on held brakes or leftover motion.
        v->brakeInput = 1;
        h.runFor(4.f);
        v->brakeInput = 0;
        // The direction is fixed before the shove, so a car that yaws while sliding is still
        // measured along the way it was pushed.
        const Vector3 right = v->transform().right(), from = body->position();
        body->setVelocity(right * 6.f);
        h.runFor(1.f);
        r.slid = Vector3::dot(body->position() - from, right);
        EXPECT_TRUE(upright(*v));
        destroy(&v->gameObject());
        destroy(g);
        h.step();
        return r;
    };
    const Run road = drive(false);
    const Run open = drive(true);
    EXPECT_EQ(road.ground, WheelGround::Road);
    EXPECT_EQ(open.ground, WheelGround::Open);
    EXPECT_NEAR(road.top, kTopSpeed, 0.02f * kTopSpeed);
    EXPECT_NEAR(open.top, t.openGroundPace * kTopSpeed, 0.04f * kTopSpeed);
    // A drag of 1.5 over 3 s would take about 4.5 units/s more; 0.8 of that, 3.6, is required.
    EXPECT_GT(open.coasted, road.coasted + 0.8f * t.openGroundDrag * 3) << "soft ground drags";
    EXPECT_GT(open.slid, road.slid * 1.3f) << "and holds the tyres less";
    std::printf(
        "[figures] road / open ground: top %.1f / %.1f u/s, lost coasting 3 s from 25 u/s %.1f / "
        "%.1f, sideways shove of 6 u/s slides %.2f / %.2f\n",
        road.top, open.top, road.coasted, open.coasted, road.slid, open.slid);
}

}  // namespace
}  // namespace hv::test
