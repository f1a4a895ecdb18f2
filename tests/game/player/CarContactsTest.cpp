/*
 * Checks what the player's car does on contact with traffic and water and when it is overturned,
 * using the real car prefab in a small physics world. SetUp installs fake missions, the HUD and
 * the ad service, lets the car settle on flat ground and only then enters the InGame step. Tests
 * place an obstacle, a water trigger or a pose, advance frames, and read the result from the loss
 * and crash counters, the shared Config::Step and the body's velocities. Many cases depend on the
 * run step, so tests that need another one set it after SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RunState.h"
#include "game/player/CarPhysics.h"
#include "game/player/FlipHelper.h"
#include "game/player/PlayerTestKit.h"
#include "game/player/WaterTop.h"
#include "game/ui/Write.h"
#include "platform/ads/AdService.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::MissionStep;
using game::RunState;
using game::Step;

/// Notes the first collision of its object with the player's car.
class ContactSpy : public Component {
public:
    bool touched = false;
    void onCollisionEnter(const Collision& c) override {
        // Compares by name, so it relies on SetUp renaming the instantiated car to "Player".
        if (c.gameObject && c.gameObject->name == "Player") touched = true;
    }
};

class CarContactsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        flatGround(0);
        missions = createObject("Missions")->addComponent<FakeMissions>();
        hud = createObject("Main Camera")->addComponent<game::Write>();
        adService = &ads::AdService::install(engine());
        // Set before the car is instantiated, because the body is painted at creation.
        Config::COLORCAR = {0.2f, 0.4f, 0.6f, 1};
        car = instantiate("car/Car1", {0, 0.2f, 0}, Quaternion::identity());
        ASSERT_NE(car, nullptr);
        car->name = "Player";
        body = car->getComponent<Rigidbody>();
        physics = car->getComponent<game::CarPhysics>();
        h.runFor(1.5f);  // settled, and past the world's opening delay
        RunState::setForTests(Step::InGame);
    }

    // A parked traffic car `ahead` units in front of the player.
    ContactSpy* trafficCar(float ahead, const char* tag = "TrafficCar") {
        GameObject* t = createObject("Traffic");
        t->tag = tag;
        // The box is 4.2 long, so its near face is 2.1 closer than `ahead`: at 8 it stands 5.9
        // from the player's origin. Its underside starts 0.1 above the ground.
        t->transform().setPosition({0, 0.8f, ahead});
        t->addComponent<Rigidbody>()->setMass(1200);
        t->addComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.2f});
        return t->addComponent<ContactSpy>();
    }

    // Rolls the car at `speed` toward +z until the frame of its first contact with `other`;
    // returns the car's forward speed of the frame before (0 when there was no contact).
    float rollUntilContact(float speed, ContactSpy& other) {
        body->setVelocity({0, 0, speed});
        for (int frames = 0; frames < 240; ++frames) {
            // Read before the step, because by the time the contact is seen the impact may already
            // have changed the speed.
            const float before = physics->Speed;
            h.step();
            if (other.touched) return before;
        }
        // Zero makes a miss visible: the caller's check for more than 10 then fails instead of
        // comparing speeds that never met an impact.
        return 0;
    }
    // The velocity's part along the car's nose: negative in reverse and untouched by sideways
    // sliding.
    float forwardSpeed() const {
        return Vector3::dot(body->velocity(), car->transform().forward());
    }

    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    game::CarPhysics* physics = nullptr;
    FakeMissions* missions = nullptr;
    game::Write* hud = nullptr;
    ads::AdService* adService = nullptr;
};

TEST_F(CarContactsTest, CreationPaintsTheBodyWithTheChosenColour) {
    ASSERT_TRUE(physics->bodyColor);
    EXPECT_EQ(physics->bodyColor->color(), Config::COLORCAR);
}

TEST_F(CarContactsTest, SpeedIsSignedAlongTheCarAndOnlyForwardFreeRoamCountsAsRecord) {
    // The record is shared static state, so it is cleared before anything here is measured.
    Config::MaxSpeed = 0;
    body->setVelocity({0, 0, -12});
    h.step();
    EXPECT_NEAR(physics->Speed, -12, 0.5f);
    EXPECT_EQ(Config::MaxSpeed, 0) << "reversing never counts";

    RunState::setForTests(MissionStep::InGame);
    body->setVelocity({0, 0, 15});
    h.step();
    EXPECT_NEAR(physics->Speed, 15, 0.5f);
    EXPECT_EQ(Config::MaxSpeed, 0) << "missions do not count";

    RunState::setForTests(MissionStep::None);
    body->setVelocity({3, 0, 15});
    h.step();
    EXPECT_NEAR(physics->Speed, 15, 0.5f) << "sideways motion is not speed";
    // Exact equality: the record is the same signed forward speed of this frame, not the length of
    // the velocity.
    EXPECT_EQ(Config::MaxSpeed, physics->Speed);
}

// The obstacle's tag, the state of remote switch 301, the crashes expected, and whether the car
// must keep its motion through the impact.
struct TrafficCase {
    const char* tag;
    bool switch301;
    int crashes;
    bool restored;
};

class TrafficTest : public CarContactsTest, public ::testing::WithParamInterface<TrafficCase> {};

TEST_P(TrafficTest, HittingTrafficLosesTheRunAndTheImpactNeitherSlowsNorSpins) {
    const TrafficCase c = GetParam();
    adService->setRemoteSwitch(301, c.switch301);
    ContactSpy* other = trafficCar(8, c.tag);
    const float before = rollUntilContact(14, *other);
    ASSERT_GT(before, 10) << "the cars met";
    EXPECT_EQ(missions->crashes, c.crashes);
    // A counted crash also moves the run to its failed step; otherwise the run stays in InGame.
    EXPECT_EQ(Config::Step, c.crashes ? Config::stepFinFailed : Config::stepInGame);
    if (c.restored) {
        EXPECT_NEAR(forwardSpeed(), before, 0.3f) << "the impact did not slow the car";
        EXPECT_LT(body->angularVelocity().magnitude(), 0.05f) << "nor spin it";
    } else {
        EXPECT_LT(forwardSpeed(), before - 3) << "without the rule the impact slows the car";
    }
}

// The tag alone decides whether the motion is kept. Switch 301 only suppresses the loss, so the
// second case has no crash yet is still not slowed, while an untagged body is an ordinary
// collision.
INSTANTIATE_TEST_SUITE_P(Cases, TrafficTest,
                         ::testing::Values(TrafficCase{"TrafficCar", false, 1, true},
                                           TrafficCase{"TrafficCar", true, 0, true},
                                           TrafficCase{"Untagged", false, 0, false}));

TEST_F(CarContactsTest, TrafficLosesInAnyStep) {
    // Replaces the InGame step from SetUp, to show that a crash counts before the run is ready,
    // where GoingUnder is limited to certain steps.
    RunState::setForTests(Step::InGameButNotReady);
    rollUntilContact(14, *trafficCar(8));
    EXPECT_EQ(missions->crashes, 1);
}

// Water standing over the car up to `top` (units above the ground), as a layer 4 trigger.
GameObject* water(float top) {
    GameObject* w = createObject("Water");
    // Centred at half its height so the box spans from the ground to `top`: 3 puts the centre at
    // 1.5.
    w->transform().setPosition({0, top * 0.5f, 0});
    w->addComponent<BoxCollider>(Vector3{20, top, 20})->setIsTrigger(true);
    w->addComponent<game::WaterTop>();
    w->setLayer(4);
    return w;
}

class WaterStepTest : public CarContactsTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterStepTest, GoingUnderLosesTheRunOnlyWhileDrivingOrReady) {
    RunState::setForTests(static_cast<Step>(GetParam()));
    water(3);
    h.step(2);
    // Of the listed steps only 1 and 5 may lose the run. In the others the same water must leave
    // the counter, the HUD message and the splash object untouched.
    const bool fails = GetParam() == 1 || GetParam() == 5;
    EXPECT_EQ(missions->losses, fails ? 1 : 0);
    EXPECT_EQ(hud->hasFailedExplication, fails);
    EXPECT_EQ(hud->failedExplication, fails ? "不要掉进水里 !" : "");
    EXPECT_EQ(GameObject::find("WaterSplash") != nullptr, fails);
}

INSTANTIATE_TEST_SUITE_P(Steps, WaterStepTest, ::testing::Values(0, 1, 3, 5, 6, 8, 9));

TEST_F(CarContactsTest, WaterBelowTheSensorDoesNotFail) {
    water(0.6f);  // over the wheels and the sills, under the windows
    h.step(3);
    EXPECT_EQ(missions->losses, 0);
}

TEST_F(CarContactsTest, FailedWaterTipsTheCarOver) {
    // Any leftover spin from settling is removed, so the rotation measured below comes from
    // FailedWater.
    body->setAngularVelocity({});
    physics->FailedWater();
    h.step();
    EXPECT_GT(body->angularVelocity().magnitude(), 0.05f);
    EXPECT_EQ(missions->losses, 1);
}

TEST_F(CarContactsTest, FallingIntoAPitOfWaterLosesTheRun) {
    // The floor's top is at -9.5, exactly where the water box begins; the water reaches up to
    // -0.5, so the car drops 2.5 units before its origin meets the surface.
    staticBox("PitFloor", {0, -10, 300}, {20, 1, 20}, 9);
    GameObject* w = createObject("Water");
    w->transform().setPosition({0, -5, 300});
    w->addComponent<BoxCollider>(Vector3{20, 9, 20})->setIsTrigger(true);
    w->addComponent<game::WaterTop>();
    w->setLayer(4);
    car->transform().setPosition({0, 2, 300});
    h.runFor(2);
    // Still one loss, although the car stays in the water for many frames after the first contact.
    EXPECT_EQ(missions->losses, 1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

class FlipTest : public CarContactsTest, public ::testing::WithParamInterface<float> {};

TEST_P(FlipTest, AnOverturnedCarIsPutBackOnItsWheelsAfterOneAndAHalfSeconds) {
    // Held in place, so only the helper moves it.
    body->setIsKinematic(true);
    const Vector3 pos{5, 1.2f, 5};
    car->transform().setPositionAndRotation(pos, Quaternion::euler(0, 30, GetParam()));
    h.step();
    auto* flip = car->getComponent<game::FlipHelper>();
    // The helper's record of when the car was last upright; the 1.5 s wait counts from it, not
    // from the moment the pose was set.
    const float since = flip->m_LastTimeUp;
    while (Time::time() - since < 1.45f) {
        // At 90 degrees the up vector's y is 0 apart from rounding, hence the small tolerance; at
        // 120 it is -0.5 and at 180 it is -1.
        ASSERT_LE(car->transform().up().y, 1e-4f) << "not before 1.5 s";
        h.step();
    }
    h.runFor(0.1f);
    EXPECT_NEAR(car->transform().up().y, 1, 1e-4f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 30, 0.01f) << "the heading is kept";
    // Righting lifts the car by 2, from 1.2 to 3.2. Being kinematic, it stays there instead of
    // falling before the check.
    EXPECT_NEAR(Vector3::distance(car->transform().position(), pos + Vector3{0, 2, 0}), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Poses, FlipTest, ::testing::Values(180.f, 90.f, -90.f, 120.f));

// Here the body is free, so four seconds must cover the wait, the lift and the landing. An up y
// above 0.95 means a tilt below about 18 degrees.
TEST_F(CarContactsTest, AnUpsideDownCarLandsOnItsWheelsAgain) {
    car->transform().setPositionAndRotation({5, 1.5f, 5}, Quaternion::euler(0, 0, 180));
    h.runFor(4);
    EXPECT_GT(car->transform().up().y, 0.95f);
}

TEST_F(CarContactsTest, OverturnedDuringADialogIsRightedAsSoonAsDrivingResumes) {
    RunState::setForTests(Step::LoadingMission);
    car->transform().setPositionAndRotation({5, 1.2f, 5}, Quaternion::euler(0, 0, 180));
    // Twice the usual wait, yet nothing turns the car during the dialog. The time still counts,
    // which is why a single frame is enough once the step is InGame.
    h.runFor(3);
    EXPECT_LT(car->transform().up().y, 0);
    RunState::setForTests(Step::InGame);
    const float y = car->transform().position().y;
    h.step();
    EXPECT_GT(car->transform().up().y, 0.99f);
    // The tolerance leaves room for the free body moving under gravity during that frame.
    EXPECT_NEAR(car->transform().position().y, y + 2, 0.3f) << "lifted 2 units to turn";
}

}  // namespace
}  // namespace hv::test
