/*
 * Drives a four-wheeled vehicle on flat ground and checks its suspension, drive, brakes, friction
 * and ground contacts. The setup creates the ground and body and runs one step so that the
 * simulation holds the body; only then can the wheels be built on it. Tests then alternate between
 * changing wheel settings and running steps, in which the vehicle updates just before the physics.
 * Wheel states are read afterwards and show the last update.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/RaycastVehicle.h"

namespace hv::test {
namespace {

// A 1.2 t box on four wheels, corners 0.8 to the side and 1.3 fore and aft, dropped just
// above the ground; the wheels look for layer 9 only.
class RaycastVehicleTest : public PhysicsTest {
protected:
    static constexpr float kRest = 0.3f;
    static constexpr float kRadius = 0.35f;

    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    RaycastVehicle car;

    void SetUp() override {
        ground();
        body = box("Car", {0, 1.2f, 0}, {1.8f, 0.6f, 4.2f}, 8);
        rb = body->addComponent<Rigidbody>();
        rb->setMass(1200);
        // Building the wheels needs a body that the simulation already holds, so one step runs
        // first.
        h.step();
    }
    // Returns false, without setting any ground, if the vehicle cannot be built on the body.
    // Wheels 0 and 1 are in front and steer, 2 and 3 are behind; even numbers are on the left.
    bool build() {
        std::array<VehicleWheelMount, 4> w;
        const Vector3 at[4] = {
            {-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            w[i].position = at[i];
            w[i].restLength = kRest;
            w[i].radius = kRadius;
            w[i].steered = i < 2;
        }
        VehicleSuspension s;
        s.stiffness = 30;
        s.compressionDamping = 2;
        s.reboundDamping = 3;
        s.maxForce = 1200 * 9.81f * 2;
        if (!car.build(*rb, s, w.data(), 4)) return false;
        // Probing to rest length plus radius, 0.65, covers a fully extended wheel. The body is on
        // layer 8, outside the mask, so wheels cannot stand on their own car.
        car.setGround(&phys, 1u << 9, kRest + kRadius);
        return true;
    }
    // One physics step of the car, as its owner would run it.
    void drive(int steps) {
        // The handler lives for this call only. Left in place, it would be joined by another at
        // the next drive and the car would update twice per step.
        phys.addPreStepHandler(*rb, [this](float dt) {
            if (car.isBuiltOn(*rb)) car.update(dt);
        });
        h.step(steps);
        phys.removePreStepHandlers(*rb);
    }
};

TEST_F(RaycastVehicleTest, SettlesOnItsFourWheelsAndNeverSleeps) {
    ASSERT_TRUE(build());
    ASSERT_EQ(car.wheelCount(), 4);
    drive(250);  // five seconds: long past the time a resting body would fall asleep
    for (int i = 0; i < 4; ++i) {
        const VehicleWheelState w = car.wheel(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(w.inContact);
        EXPECT_GT(w.suspensionLength, 0.f);
        EXPECT_LT(w.suspensionLength, kRest) << "the springs carry the weight";
        EXPECT_NEAR(w.contactPoint.y, 0.f, 0.01f);
        EXPECT_NEAR(w.contactNormal.y, 1.f, 0.01f);
    }
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_NEAR(car.velocity().magnitude(), 0.f, 0.05f);
    EXPECT_NEAR(car.up().y, 1.f, 0.01f);
}

TEST_F(RaycastVehicleTest, DriveAndBrakeMoveTheBodyAlongItsForwardAxis) {
    ASSERT_TRUE(build());
    drive(50);
    // Two driven wheels with 3000 each push 1200 kg at up to 5 m/s², so two seconds could give at
    // most 10 m/s. The limit of 3 leaves room for losses.
    for (int i = 2; i < 4; ++i)
        car.setEngineForce(i, 3000);
    drive(100);
    const float fast = Vector3::dot(car.velocity(), car.forward());
    EXPECT_GT(fast, 3.f);
    // Four brakes of 60 per step can take up to 240 / 1200 = 0.2 m/s off each step, ample to stop
    // the car within 100 steps.
    for (int i = 0; i < 4; ++i) {
        car.setEngineForce(i, 0);
        car.setBrake(i, 3000 * 0.02f);  // an impulse per 0.02 s step
    }
    drive(100);
    EXPECT_LT(Vector3::dot(car.velocity(), car.forward()), 0.1f * fast);
}

TEST_F(RaycastVehicleTest, IsBuiltOnlyOnTheBodyTheSimulationHoldsNow) {
    body->setActive(false);
    h.step();
    EXPECT_FALSE(build()) << "no body in the simulation";
    EXPECT_EQ(car.wheelCount(), 0);

    body->setActive(true);
    h.step();
    ASSERT_TRUE(build());
    EXPECT_TRUE(car.isBuiltOn(*rb));
    // Off and on again within one frame: the Rigidbody component is the same, but its simulated
    // body is new, so the wheels belong to the old one.
    body->setActive(false);
    body->setActive(true);
    h.step();
    EXPECT_FALSE(car.isBuiltOn(*rb)) << "the body came back as a new one";
    car.clear();
    EXPECT_EQ(car.wheelCount(), 0);
}

TEST_F(RaycastVehicleTest, WheelsSeeOnlyTheGroundLayers) {
    ASSERT_TRUE(build());
    // The extended wheels start about 0.55 above the ground and reach it after some 0.34 s, within
    // these 0.4 s.
    drive(20);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(car.wheel(i).inContact) << i;
    car.setGround(&phys, 1u << 3, kRest + kRadius);  // the ground is on 9
    drive(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(car.wheel(i).inContact) << i;
}

TEST_F(RaycastVehicleTest, EachWheelReportsWhatItStandsOn) {
    // A strip a hair above the ground under the left wheels only.
    GameObject* strip = box("Strip", {-5, 0.01f, 0}, {10, 0.02f, 40}, 9);
    ASSERT_TRUE(build());
    drive(20);
    const Collider* ground = GameObject::find("Ground")->getComponent<Collider>();
    const Collider* left = strip->getComponent<Collider>();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(car.wheel(i).inContact);
        EXPECT_EQ(car.wheel(i).ground.get(), i % 2 == 0 ? left : ground);
    }
    // With the strip gone, the left wheels must report the ground below instead of keeping the
    // destroyed collider.
    destroy(strip);
    drive(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(car.wheel(i).ground.get(), ground) << i;
    car.setGround(&phys, 1u << 3, kRest + kRadius);
    drive(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(car.wheel(i).ground.get(), nullptr) << "in the air " << i;
}

TEST_F(RaycastVehicleTest, FrictionSetPerWheelDecidesHowFarASideShoveSlides) {
    struct Case {
        float frictionSlip;
        bool holds;
    };
    for (const Case c : {Case{10.5f, true}, Case{0.02f, false}}) {
        SCOPED_TRACE(c.frictionSlip);
        // Both cases share one body, so place, rotation and velocity are reset and the wheels
        // rebuilt; otherwise the second run would start from wherever the first shove ended.
        rb->setPosition({0, 1.2f, 0});
        rb->setRotation(Quaternion::identity());
        rb->setVelocity({});
        ASSERT_TRUE(build());
        drive(50);
        for (int i = 0; i < 4; ++i)
            car.setFriction(i, c.frictionSlip);
        // The push comes after a second of settling, when the tyres carry the load. Of these 4
        // m/s, less than 0.5 may remain with high friction and more than 3 must remain with low
        // friction.
        rb->setVelocity({4, 0, 0});  // sideways: the car faces +z
        drive(50);
        const float side = std::fabs(car.velocity().x);
        if (c.holds)
            EXPECT_LT(side, 0.5f);
        else
            EXPECT_GT(side, 3.f);
    }
}

}  // namespace
}  // namespace hv::test
