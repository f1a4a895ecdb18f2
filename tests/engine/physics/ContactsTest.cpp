/*
 * Drops balls and a small compound body onto static boxes and checks which contact callbacks each
 * object hears, in which step and with what data. Each test builds its objects, attaches a
 * recorder before running frames so that no early callback is missed, lets simulated time pass,
 * and then reads the recorded entries. One recorder keeps step numbers for trigger events; the one
 * from the shared fixture keeps names and impact data. Later tests change layers, activity, scenes
 * or the ground during a contact and check whether an exit, a fall or nothing follows.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace hv::test {
namespace {

class ContactsTest : public PhysicsTest {};

/// Notes the physics step of each callback, to check that "stay" comes every step.
class StepLog : public Component {
public:
    explicit StepLog(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;
    // Callback name and step number in order of arrival, so neighbouring entries show whether a
    // step was skipped or reported twice.
    std::vector<std::pair<std::string, long>> seen;
    void onTriggerEnter(Collider&) override { seen.emplace_back("enter", world.stepCount()); }
    void onTriggerStay(Collider&) override { seen.emplace_back("stay", world.stepCount()); }
    void onTriggerExit(Collider&) override { seen.emplace_back("exit", world.stepCount()); }
};

TEST_F(ContactsTest, SphereFallingThroughTriggerGetsOneEnterAStayEveryStepAndOneExit) {
    GameObject* zone = box("Zone", {0, 5, 0}, {4, 2, 4}, 0);  // spans y 4..6
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<StepLog>(phys);
    GameObject* b = ball({0, 10, 0});
    auto* ballLog = b->addComponent<ContactLog>();

    h.runFor(2.f);
    ASSERT_GE(zoneLog->seen.size(), 3u);
    EXPECT_EQ(zoneLog->seen.front().first, "enter");
    EXPECT_EQ(zoneLog->seen.back().first, "exit");
    const long enterStep = zoneLog->seen.front().second;
    const long exitStep = zoneLog->seen.back().second;
    // The first and last entries are the enter and the exit, so only those between must be stays.
    // Entry i has to carry step enterStep + i: with an enter at step 43, entry 1 must say 44, and
    // a gap or a double report shifts the numbers and fails.
    for (size_t i = 1; i + 1 < zoneLog->seen.size(); ++i) {
        EXPECT_EQ(zoneLog->seen[i].first, "stay");
        EXPECT_EQ(zoneLog->seen[i].second, enterStep + long(i)) << "one stay per step";
    }
    // The ball's 3 units of overlap (y 6.5 down to 3.5) take ~0.31 s of free fall from 10.
    const float overlapSteps = float(exitStep - enterStep);
    EXPECT_NEAR(overlapSteps, 15.3f, 1.5f);

    EXPECT_EQ(ballLog->count("triggerEnter"), 1);
    EXPECT_EQ(ballLog->count("triggerExit"), 1);
    EXPECT_EQ(ballLog->count("triggerStay"), int(zoneLog->seen.size()) - 2);
    EXPECT_EQ(ballLog->first("triggerEnter")->other, "Zone");
    EXPECT_EQ(ballLog->count("collisionEnter"), 0) << "a trigger does not collide";
    EXPECT_LT(b->transform().position().y, 0.f) << "and does not stop the ball";
}

TEST_F(ContactsTest, CallbacksReachTheColliderObjectAndItsBodyObjectOnce) {
    GameObject* g = ground(9);
    auto* groundLog = g->addComponent<ContactLog>();
    // One body with two child colliders: a solid bumper and a trigger sphere. Logs on parent,
    // children and ground show how far each contact travels: to the collider's own object and to
    // the object holding the Rigidbody, but not to a sibling.
    GameObject* car = createObject("Car");
    car->transform().setPosition({0, 2, 0});
    car->addComponent<Rigidbody>();
    auto* carLog = car->addComponent<ContactLog>();
    carLog->setEnabled(false);  // disabled behaviours still hear about contacts
    GameObject* bumper = createObject("Bumper", &car->transform());
    // The bumper's centre is 0.5 below the car and its half height is 0.25, so its underside is
    // 0.75 below the car's origin. That is the resting height checked at the end.
    bumper->transform().setLocalPosition({0, -0.5f, 0});
    bumper->addComponent<BoxCollider>(Vector3{2, 0.5f, 4});
    auto* bumperLog = bumper->addComponent<ContactLog>();
    GameObject* sensor = createObject("Sensor", &car->transform());
    // With radius 3 around a car at y 2, the sphere reaches down to y -1 and overlaps the ground
    // from the start, well before the bumper lands.
    sensor->addComponent<SphereCollider>(3.f)->setIsTrigger(true);
    auto* sensorLog = sensor->addComponent<ContactLog>();

    h.runFor(1.5f);
    EXPECT_EQ(bumperLog->count("collisionEnter"), 1);
    EXPECT_EQ(bumperLog->first("collisionEnter")->other, "Ground");
    EXPECT_EQ(carLog->count("collisionEnter"), 1) << "the body's object hears its child's contact";
    EXPECT_GT(carLog->count("collisionStay"), 10);
    EXPECT_EQ(groundLog->count("collisionEnter"), 1);
    EXPECT_EQ(groundLog->first("collisionEnter")->other, "Bumper");
    EXPECT_EQ(sensorLog->count("triggerEnter"), 1) << "a body's trigger meets static ground";
    EXPECT_EQ(carLog->count("triggerEnter"), 1);
    EXPECT_EQ(bumperLog->count("triggerEnter"), 0) << "siblings hear only their own contacts";
    EXPECT_EQ(groundLog->count("triggerEnter"), 1);
    EXPECT_NEAR(car->transform().position().y, 0.75f, 0.05f) << "the compound rests on its bumper";
}

TEST_F(ContactsTest, ImpactReportsTheClosingVelocityAndNormalsFromBothSides) {
    GameObject* g = ground(9);
    auto* groundLog = g->addComponent<ContactLog>();
    const float dropHeight = 5;
    // Adding the ball's radius makes its lowest point fall exactly dropHeight. The impact speed is
    // then sqrt(2 * 9.81 * 5), about 9.9, reached after about 1.01 s, which leaves nearly half a
    // second of rest for the last checks.
    GameObject* b = ball({0, dropHeight + 0.5f, 0});
    auto* ballLog = b->addComponent<ContactLog>();
    h.runFor(1.5f);

    const auto* hit = ballLog->first("collisionEnter");
    ASSERT_NE(hit, nullptr);
    const float expected = std::sqrt(2 * 9.81f * dropHeight);
    EXPECT_NEAR(hit->relativeVelocity.magnitude(), expected, expected * 0.03f);
    EXPECT_GT(hit->relativeVelocity.y, 0) << "the ground's velocity relative to the falling ball";
    EXPECT_GE(hit->contacts, 1);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f) << "normal points from the ground toward the ball";
    // Both sides report the same impact from their own point of view, so velocity and normal must
    // have opposite signs.
    const auto* seenByGround = groundLog->first("collisionEnter");
    ASSERT_NE(seenByGround, nullptr);
    EXPECT_NEAR(seenByGround->relativeVelocity.y, -hit->relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(seenByGround->normal.y, -1.f, 1e-3f);
    EXPECT_EQ(ballLog->count("collisionExit"), 0) << "it comes to rest on the ground";
    // At rest the ground carries the ball's weight: m g dt of upward impulse per step.
    EXPECT_NEAR(ballLog->log.back().impulse.y, 9.81f * 0.02f, 0.02f);
    // The impulse check above needs a resting entry as the last one; the entry of the impact
    // itself would carry a far larger impulse.
    EXPECT_EQ(ballLog->log.back().what, "collisionStay");
}

// One row of the layer matrix test: whether layers 10 and 11 collide, and whether that is set
// before the fall or only once the ball already rests on the ground.
struct MatrixCase {
    bool collide;
    bool setAfterLanding;
};

class CollisionMatrixTest : public ContactsTest,
                            public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(CollisionMatrixTest, LayersThatDoNotCollidePassThrough) {
    const MatrixCase c = GetParam();
    ground(11);
    GameObject* b = ball({0, 3, 0});
    b->setLayer(10);
    auto* log = b->addComponent<ContactLog>();
    if (!c.setAfterLanding) phys.setLayerCollision(10, 11, c.collide);
    h.runFor(1.5f);
    if (c.setAfterLanding) {
        ASSERT_NEAR(b->transform().position().y, 0.5f, 0.05f);
        // The layers are passed in the opposite order to the call above and read back as (10, 11),
        // so the setting has to be symmetric.
        phys.setLayerCollision(11, 10, c.collide);
        h.runFor(1.5f);
    }
    EXPECT_EQ(phys.layerCollision(10, 11), c.collide);
    if (c.collide) {
        EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    } else {
        EXPECT_LT(b->transform().position().y, -3.f);
        if (c.setAfterLanding) {
            // Switching the pair off during a contact ends it with an exit, unlike a collider that
            // leaves the world. If the pair was off from the start, no callback may arrive at all.
            EXPECT_EQ(log->count("collisionExit"), 1);
        } else {
            EXPECT_TRUE(log->log.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CollisionMatrixTest,
                         ::testing::Values(MatrixCase{true, false}, MatrixCase{false, false},
                                           MatrixCase{false, true}));

TEST_F(ContactsTest, LayerChangeIsReadAtTheNextStep) {
    ground(11);
    GameObject* b = ball({0, 0.6f, 0});
    b->setLayer(10);
    // Layers 12 and 11 are separated before the ball uses layer 12, so the later setLayer call
    // alone has to end the support. One second of free fall from 0.5 is about 4.9 units, far past
    // the -1 limit.
    phys.setLayerCollision(12, 11, false);
    h.runFor(0.5f);
    ASSERT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    b->setLayer(12);
    h.runFor(1.f);
    EXPECT_LT(b->transform().position().y, -1.f);
}

/// Takes its own object out of the world from inside a callback.
class DeactivateOnHit : public Component {
public:
    // Runs while contacts are being reported, so the world has to cope with a collider leaving in
    // the middle of that work.
    void onCollisionEnter(const Collision&) override { gameObject().setActive(false); }
};

TEST_F(ContactsTest, CollidersLeavingTheWorldGetNoExitAndNothingBreaks) {
    GameObject* g = ground(9);
    auto* groundLog = g->addComponent<ContactLog>();
    // Both balls start 0.1 above contact and land after about 0.14 s, inside the first 0.3 s run.
    // They are 4 units apart and never touch each other.
    GameObject* a = ball({-2, 0.6f, 0});
    GameObject* b = ball({2, 0.6f, 0});
    b->addComponent<DeactivateOnHit>();
    h.runFor(0.3f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(groundLog->count("collisionEnter"), 2);

    destroy(a);  // leaves at the end of this frame, while touching
    h.runFor(0.3f);
    EXPECT_EQ(groundLog->count("collisionExit"), 0);
    // The ground has no Rigidbody and is not counted; one ball is destroyed and the other
    // inactive, which leaves zero bodies.
    EXPECT_EQ(phys.bodyCount(), 0);

    b->setActive(true);  // back in the world, touching again
    h.runFor(0.1f);
    EXPECT_EQ(groundLog->count("collisionEnter"), 3);
}

TEST_F(ContactsTest, ASceneLoadLeavesNoContactsBehindAndKeepsSurvivors) {
    int builds = 0;
    // The builder runs again on every load of the scene, so its counter proves that the second
    // load really rebuilt the yard.
    h.engine().scenes().registerScene("Yard", [&] {
        ++builds;
        ground(9);
        ball({0, 0.6f, 0});
    });
    ASSERT_TRUE(h.engine().loadSceneNow("Yard"));
    // At x 150 the ball is clear of the yard's ground, which ends at x 100. The pad is its only
    // support, so the pad has to survive the load as well.
    GameObject* keeper = ball({150, 0.6f, 0});
    dontDestroyOnLoad(keeper);
    GameObject* pad = box("Pad", {150, -0.5f, 0}, {4, 1, 4}, 0);
    dontDestroyOnLoad(pad);
    auto* log = keeper->addComponent<ContactLog>();
    h.runFor(0.5f);
    ASSERT_EQ(log->count("collisionEnter"), 1);
    // Written in lower case although registered as "Yard": the second build counted below shows
    // that the lookup ignores case. The load takes effect during the following step.
    loadScene("yard");
    h.step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(phys.bodyCount(), 2) << "the new scene's ball and the survivor";
    h.runFor(0.5f);
    EXPECT_EQ(log->count("collisionEnter"), 1) << "the survivor's contact simply goes on";
    EXPECT_EQ(log->count("collisionExit"), 0);
    EXPECT_NEAR(keeper->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, RemovingTheGroundWakesWhatRestsOnIt) {
    GameObject* g = ground(9);
    GameObject* b = ball({0, 0.5f, 0});
    h.runFor(4.f);  // long enough to fall asleep
    EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
    // A sleeping body is not moved by gravity, so unless losing its support wakes it, the ball
    // would hang in the air. Half a second of fall is about 1.2 units, enough to take it from 0.5
    // to below -0.5.
    g->setActive(false);
    h.runFor(0.5f);
    EXPECT_LT(b->transform().position().y, -0.5f);
}

}  // namespace
}  // namespace hv::test
