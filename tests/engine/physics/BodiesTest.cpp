/*
 * Steps a physics world by fixed amounts and checks how rigidbodies, transforms and colliders act
 * on one another. The fixture tests create objects, change a body or its transform, step the
 * harness so the simulation takes the change in, and then read back positions, velocities or ray
 * hits. Some read a value before stepping, because that change has to show at once. The last test
 * runs its own world several times and compares hashes of the whole motion.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace hv::test {
namespace {

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, FreeFallFollowsTheFixedStepExactly) {
    GameObject* b = ball({0, 100, 0});
    auto* rb = b->getComponent<Rigidbody>();
    const int n = 50;
    h.step(n);
    const float dt = 0.02f, g = 9.81f;
    // Semi-implicit Euler: v += g dt, then x += v dt.
    EXPECT_NEAR(rb->velocity().y, -g * dt * n, 1e-3f);
    // The steps add up to n(n+1)/2 = 1275, a drop of 9.81 * 0.0004 * 1275 = 5.003. The textbook g
    // t^2 / 2 gives 4.905, well outside the tolerance, so the order of the two updates matters.
    EXPECT_NEAR(b->transform().position().y, 100 - g * dt * dt * n * (n + 1) / 2, 2e-3f);
    EXPECT_EQ(phys.stepCount(), n);

    rb->setUseGravity(false);
    const float y = b->transform().position().y;
    // Switching gravity off does not stop a falling body, so its speed is cleared before checking
    // that it hangs still.
    rb->setVelocity({});
    h.step(10);
    EXPECT_FLOAT_EQ(b->transform().position().y, y);
}

TEST_F(BodiesTest, FrozenAxesDoNotMove) {
    GameObject* b = ball({0, 10, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
    rb->addForce({5, 0, 0}, ForceMode::VelocityChange);
    rb->addTorque({0, 3, 0}, ForceMode::Impulse);
    h.step(25);
    EXPECT_NEAR(b->transform().position().y, 10, 1e-4f);
    // The free axis must still move: 5 units per second over 25 steps of 0.02 is 2.5.
    EXPECT_NEAR(b->transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-6f);
}

TEST_F(BodiesTest, RelativeTorqueImpulseTurnsAboutTheBodysOwnAxis) {
    GameObject* b = box("Car", {0, 10, 0}, {2, 1, 4}, 0);
    b->transform().setRotation(Quaternion::euler(0, 90, 0));  // local +X now points to world -Z
    auto* rb = b->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->addRelativeTorque({2, 0, 0}, ForceMode::Impulse);
    const Vector3 w = rb->angularVelocity();
    EXPECT_GT(w.magnitude(), 0.1f);
    // Dividing by the magnitude checks only the axis, so the result does not depend on the body's
    // inertia.
    EXPECT_NEAR(w.z / w.magnitude(), -1, 1e-4f);

    h.step(10);
    // Turning about its own +X pitches the nose down (a positive pitch).
    EXPECT_LT(b->transform().forward().y, -0.1f);
}

TEST_F(BodiesTest, PointVelocityOfASpinningBodyUsesTheEnginesHandedness) {
    GameObject* b = ball({0, 10, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularVelocity({0, 1, 0});  // a positive yaw turns +Z toward +X
    // The argument is a world position, one unit along +X from the centre. Angular velocity
    // crossed with that offset, (0, 1, 0) x (1, 0, 0), gives (0, 0, -1).
    const Vector3 v = rb->pointVelocity({1, 10, 0});
    EXPECT_NEAR(v.z, -1, 1e-5f) << "so a point on +X moves toward -Z";
    EXPECT_NEAR(rb->pointVelocity({0, 10, 1}).x, 1, 1e-5f);
    h.step(5);
    // Five steps at 1 radian per second turn the body by 0.1, so forward.x should be near 0.1,
    // with the sign showing the direction.
    EXPECT_GT(b->transform().forward().x, 0.05f);
}

TEST_F(BodiesTest, DragShrinksVelocityEachStep) {
    GameObject* b = ball({0, 10, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setDrag(2);
    rb->setVelocity({10, 0, 0});
    h.step(50);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, leaving about 1.407 after 50 steps.
    // Continuous decay would leave 1.353, just outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02f), 50.f), 0.05f);
}

TEST_F(BodiesTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    ground(9);
    GameObject* pusher = box("Pusher", {-3, 1, 0}, {1, 2, 3}, 0);
    auto* kin = pusher->addComponent<Rigidbody>();
    kin->setIsKinematic(true);
    GameObject* b = ball({0, 0.5f, 0});
    h.step(5);
    for (int i = 0; i < 100; ++i) {
        // The target is built from the current transform, so each step must bring the transform up
        // to date for the next one. A hundred moves of 0.06 add up to 6, from -3 to 3.
        kin->movePosition(pusher->transform().position() + Vector3{0.06f, 0, 0});
        h.step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 3, 1e-3f) << "the target is reached exactly";
    EXPECT_NEAR(pusher->transform().position().y, 1, 1e-5f) << "gravity does not move it";
    EXPECT_GT(b->transform().position().x, 3.4f) << "the ball was pushed ahead of it";

    pusher->transform().setPosition({50, 1, 0});  // plain transform moves count too
    h.step();
    RaycastHit hit;
    // The ray starts above the new place, so a hit shows that the collider moved in the physics
    // world and not just in the transform.
    ASSERT_TRUE(phys.raycast({50, 10, 0}, {0, -1, 0}, 20, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Pusher");
}

TEST_F(BodiesTest, MovingTheTransformOrCallingSetPositionTeleportsAndKeepsVelocity) {
    GameObject* b = ball({0, 50, 0});
    auto* rb = b->getComponent<Rigidbody>();
    h.step(10);
    const float vy = rb->velocity().y;
    b->transform().setPosition({10, 20, 0});
    h.step();
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4f);
    // The kept velocity gains one step of gravity before it moves the body, so the expected height
    // uses the new speed and not vy.
    EXPECT_NEAR(b->transform().position().y, 20 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_LT(rb->velocity().y, vy);

    rb->setPosition({-5, 30, 0});
    EXPECT_NEAR(rb->position().x, -5, 1e-5f) << "at once, before any step";
    RaycastHit hit;
    // No step has run since setPosition, so queries must already see the collider in its new
    // place.
    EXPECT_TRUE(phys.raycast({-5, 40, 0}, {0, -1, 0}, 20, layers::kAll, hit));
}

TEST_F(BodiesTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
    GameObject* car = createObject("Car");
    car->transform().setPosition({0, 5, 0});
    auto* rb = car->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    car->addComponent<BoxCollider>(Vector3{2, 1, 4}, Vector3{0, 0.5f, 1});
    // The collider was added after the body and nothing has been stepped, so the centre must
    // follow the collider's offset {0, 0.5, 1} by the time it is read.
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().z, 1, 1e-4f);
    rb->setCenterOfMass({0, -0.3f, 0});
    // The centre is set in local space, so in the world it is 5 - 0.3 = 4.7.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 4.7f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f) << "the object stays where it is";
    h.step(3);
    EXPECT_NEAR(car->transform().position().y, 5, 1e-4f);
}

TEST_F(BodiesTest, CollidersParentedToABodyJoinItAndLeaveItWhenTakenAway) {
    GameObject* car = createObject("Car");
    car->transform().setPosition({0, 5, 0});
    auto* rb = car->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    car->addComponent<BoxCollider>(Vector3{2, 1, 4});
    GameObject* crate = box("Crate", {0, 7, 0}, {1, 1, 1}, 0);
    h.step();
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    crate->transform().setParent(&car->transform());
    h.step();
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_GT(rb->centerOfMass().y, 0.1f) << "the crate on top raises the centre";
    rb->setVelocity({3, 0, 0});
    h.step(10);
    RaycastHit hit;
    // At speed 3 the body moves 0.6 in ten steps, which is where the ray comes down. The crate is
    // above the car, so it is hit first if it came along.
    ASSERT_TRUE(phys.raycast({0.6f, 20, 0}, {0, -1, 0}, 30, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate") << "it rides along with the body";
    EXPECT_EQ(hit.rigidbody(), rb);

    crate->transform().setParent(nullptr);
    h.step();
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The car keeps its speed after the crate is detached, so a fixed x over the next ten steps
    // shows that the crate no longer belongs to it.
    const float x = crate->transform().position().x;
    h.step(10);
    EXPECT_FLOAT_EQ(crate->transform().position().x, x) << "static again";
}

TEST_F(BodiesTest, FastSmallBodiesDoNotTunnelThroughThinWalls) {
    box("Wall", {0, 5, 10}, {6, 6, 0.1f}, 0);
    GameObject* bullet = ball({0, 5, 0}, 0.1f, 0.05f);
    auto* rb = bullet->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    // In steps of 3 the bullet would go from z = 9 to 12 and skip the wall, which spans only 9.95
    // to 10.05. Checking end positions alone would therefore miss it.
    rb->setVelocity({0, 0, 150});  // 3 units per step
    h.step(10);
    EXPECT_LT(bullet->transform().position().z, 10.f);
}

TEST_F(BodiesTest, SleepAndWake) {
    GameObject* b = ball({0, 10, 0});
    auto* rb = b->getComponent<Rigidbody>();
    h.step();
    rb->sleep();
    EXPECT_TRUE(rb->isSleeping());
    const float y = b->transform().position().y;
    h.step(5);
    // Gravity is still on, so an unchanged height shows that a sleeping body is left out of the
    // simulation.
    EXPECT_FLOAT_EQ(b->transform().position().y, y);
    rb->wakeUp();
    h.step(5);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_LT(b->transform().position().y, y);
}

TEST_F(BodiesTest, ABodyGivenNonFiniteMotionIsPutBackAtRest) {
    GameObject* b = ball({3, 10, 0});
    auto* rb = b->getComponent<Rigidbody>();
    h.step(2);
    const Vector3 before = b->transform().position();
    rb->setVelocity({std::nanf(""), 0, 0});
    h.step();
    // The comparison is exact because the last good position has to be restored, not worked out
    // again from a velocity that is NaN.
    EXPECT_EQ(b->transform().position(), before);
    EXPECT_EQ(rb->velocity(), Vector3{});
    h.step(5);
    EXPECT_LT(b->transform().position().y, before.y) << "and simulated again";
}

// A small pile dropped on the ground; returns a hash over 200 steps.
uint64_t runPile(float nudge) {
    // Each call builds its own harness and physics world, so no state is carried over from an
    // earlier run.
    Harness run(0.02f);
    PhysicsWorld& w = PhysicsWorld::install(run.engine());
    GameObject* g = createObject("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>(Vector3{50, 1, 50});
    for (int i = 0; i < 12; ++i) {
        GameObject* o = createObject("Piece");
        // Pieces start 1.1 apart in height with small sideways shifts, so they land on each other
        // and topple. Such contacts magnify small differences, which makes the pile sensitive to a
        // tiny nudge.
        o->transform().setPosition(
            {float(i % 3) * 0.7f + nudge, 1 + float(i) * 1.1f, float(i % 2) * 0.4f});
        o->transform().setRotation(Quaternion::euler(float(i) * 17, float(i) * 31, 0));
        if (i % 2)
            o->addComponent<BoxCollider>(Vector3{1, 0.6f, 0.8f});
        else
            o->addComponent<SphereCollider>(0.45f);
        o->addComponent<Rigidbody>()->setMass(1 + float(i) * 0.1f);
    }
    uint64_t h = 0;
    for (int i = 0; i < 200; ++i) {
        run.step();
        // Each step's hash is folded into the running value in order, so runs that part ways
        // midway differ even if they end alike. Unsigned overflow wraps in a defined way.
        h = h * 31 + w.stateHash();
    }
    // The objects are removed while run is still alive, because the harness that holds their world
    // is destroyed on return.
    run.engine().world().clear();
    return h;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameStepsInOneProcess) {
    const uint64_t first = runPile(0);
    EXPECT_EQ(runPile(0), first);
    // Without this check, a hash that ignored positions would pass the test above.
    EXPECT_NE(runPile(0.001f), first) << "the hash sees a tiny change";
}

}  // namespace
}  // namespace hv::test
