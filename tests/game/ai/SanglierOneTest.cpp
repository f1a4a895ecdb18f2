/*
 * Checks when a boar wakes, how it moves and turns, and what makes it rest or die. Most tests
 * place the car, call `fixedUpdate()` directly through `steps()` and compare the position and yaw
 * with sums worked out by hand. Hits are delivered by calling `onCollisionEnter()` and counted by
 * the recording herd. The tests that need game time or the safety net run the whole harness
 * instead.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "content/art/AnimalModels.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AnimalTestKit.h"
#include "game/ai/SanglierOne.h"
#include "game/core/RunState.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::SanglierOne;
using game::Step;

const std::vector<std::string> kBoarClips = {"idle1", "walk", "run", "death"};

class BoarTest : public AnimalTest {
protected:
    /// A boar at the origin facing +z, 0.1 added per step up to 0.3, 2 degrees a step.
    SanglierOne& boar() {
        // The "Look" child carries the renderer whose visibility one test checks. The move and
        // turn flags are not set here, so each test picks the kind of boar it needs.
        GameObject* g = animal("Sanglier", {}, 0, kBoarClips);
        GameObject* look = createObject("Look", &g->transform());
        look->addComponent<MeshRenderer>();
        auto* b = g->addComponent<SanglierOne>();
        b->accMove = 0.1f;
        b->maxSpeed = 0.3f;
        b->accRot = 2;
        b->distMove = 100;
        b->ActiveDist = 50;
        return *b;
    }
    // Updates only the boar, without the engine: game time stands still and each call is exactly
    // one physics step.
    static void steps(SanglierOne& b, int n) {
        for (int i = 0; i < n; ++i)
            b.fixedUpdate();
    }
    // Maps the angle to the range from -180 to 180, so a slight turn to the left reads as -10
    // rather than 350.
    static float yaw(const SanglierOne& b) {
        float y = b.transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

struct KindCase {
    const char* name;
    bool slow, fast, circle;
    int steps;
    float z;           ///< distance travelled along +z
    float yaw;         ///< degrees
    const char* clip;  ///< clip playing once awake
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name << " for " << c.steps << " steps";
}

class BoarKindTest : public BoarTest, public testing::WithParamInterface<KindCase> {};

// The car waits 30 behind the boar, inside the waking distance of 50. The first step both wakes it
// and moves it, so the speeds 0.1, 0.2 and 0.3 count from step one.
TEST_P(BoarKindTest, MovesAndTurnsByItsKindPerPhysicsStep) {
    const KindCase& c = GetParam();
    SanglierOne& b = boar();
    b.typeMoveSlow = c.slow;
    b.typeMoveFast = c.fast;
    b.typeTurnCircle = c.circle;
    carAt({0, 0, -30});
    steps(b, c.steps);
    EXPECT_TRUE(b.isOnceActivate);
    EXPECT_NEAR(b.transform().position().z, c.z, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(yaw(b), c.yaw, 1e-3f);
    EXPECT_EQ(playing(b.gameObject()), c.clip);
}

// Speeds 0.1, 0.2, then the cap 0.3: 0.6 after three steps, 1.2 after five.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoarKindTest,
    testing::Values(KindCase{"runner", false, true, false, 5, 1.2f, 0, "run"},
                    KindCase{"walker", true, false, false, 3, 0.6f, 0, "walk"},
                    KindCase{"both move flags walk", true, true, false, 5, 1.2f, 0, "walk"},
                    KindCase{"a turner only turns", false, false, true, 5, 0, 10, "idle1"},
                    KindCase{"none of the flags stays put", false, false, false, 5, 0, 0,
                             "idle1"}));

// A step moves along the current heading before it turns. The other order would already push the
// first 0.1 off the z axis.
TEST_F(BoarTest, AMoverThatAlsoTurnsFollowsItsTurningHeading) {
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    b.typeTurnCircle = true;
    carAt({0, 0, -30});
    steps(b, 2);
    // 0.1 straight ahead, then 0.2 along 2 degrees; the yaw is 4 degrees after two steps.
    EXPECT_NEAR(b.transform().position().z, 0.1f + 0.2f * std::cos(2 * 0.0174533f), 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 0.2f * std::sin(2 * 0.0174533f), 1e-4f);
    EXPECT_NEAR(yaw(b), 4, 1e-3f);
}

// For a zigzag `accRot` scales the time inside the sine and `aRot` is the largest turn per step in
// degrees. The half second gives the sine a time other than zero, and the direct call then uses
// the same time as `t`.
TEST_F(BoarTest, AZigzagWeavesWithTheSineOfGameTime) {
    SanglierOne& b = boar();
    b.typeTurnZigZag = true;
    b.accRot = 1;
    b.aRot = 3;
    carAt({0, 0, -30});
    h.runFor(0.5f);
    const float t = hv::Time::time();
    const float before = yaw(b);
    b.fixedUpdate();
    EXPECT_NEAR(yaw(b) - before, std::sin(t * 1) * 3, 1e-3f);
}

TEST_F(BoarTest, RestsForGoodAfterDistMoveWhateverTheCarDoes) {
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    b.distMove = 1;
    carAt({0, 0, -30});
    steps(b, 10);
    // 0.1 + 0.2 + 0.3 + 0.3 = 0.9, then 1.2 passes 1: it stops there.
    EXPECT_NEAR(b.transform().position().z, 1.2f, 1e-4f);
    EXPECT_FALSE(b.isActivate);
    EXPECT_EQ(playing(b.gameObject()), "idle1");
    // Driving off and coming back to 10 away would wake a boar that had never moved; one that has
    // covered its distance stays at rest.
    carAt({0, 0, 5000});
    steps(b, 2);
    carAt({0, 0, -10});
    steps(b, 10);
    EXPECT_NEAR(b.transform().position().z, 1.2f, 1e-4f);
    EXPECT_FALSE(b.isActivate);
}

TEST_F(BoarTest, WakesOnlyNearerThanActiveDistAndOnlyWhileDriving) {
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    // Manhattan distance: 20 across and 30 along is exactly 50.
    carAt({20, 0, -30});
    steps(b, 3);
    EXPECT_FALSE(b.isOnceActivate);
    RunState::setForTests(Step::InGameButNotReady);
    carAt({20, 0, -29.9f});
    steps(b, 3);
    EXPECT_FALSE(b.isOnceActivate) << "no waking before the first throttle";
    RunState::setForTests(Step::InGame);
    b.fixedUpdate();
    EXPECT_TRUE(b.isOnceActivate);
    EXPECT_TRUE(b.isActivate);
}

// The distance is again the sum of both axes: 100 + 139 = 239 is drawn and 100 + 141 = 241 is not.
// The paused state shows that visibility does not depend on driving.
TEST_F(BoarTest, ItsModelIsDrawnOnlyWithin240OfTheCarInEveryStep) {
    SanglierOne& b = boar();
    const auto* look = b.gameObject().getComponentInChildren<MeshRenderer>();
    EXPECT_FALSE(b.meshActive);
    EXPECT_FALSE(look->enabled());
    RunState::setForTests(Step::Pause);
    carAt({100, 0, 139});
    b.fixedUpdate();
    EXPECT_TRUE(look->enabled());
    carAt({100, 0, 141});
    b.fixedUpdate();
    EXPECT_FALSE(look->enabled());
}

TEST_F(BoarTest, AHitBoarIsCountedOnceDiesAtDoubleSpeedAndNeverWakes) {
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    // The second contact must not count, since a collision can be reported again for a boar that
    // is already dead.
    b.onCollisionEnter(carContact());
    b.onCollisionEnter(carContact());
    EXPECT_EQ(herd_->touches, 1);
    EXPECT_EQ(herd_->leaves, 0) << "a boar only reports the hit";
    EXPECT_TRUE(b.isDead);
    EXPECT_EQ(playing(b.gameObject()), "death");
    EXPECT_EQ(animOf(b.gameObject()).state("death")->speed, 2);
    carAt({0, 0, -10});
    steps(b, 5);
    EXPECT_FALSE(b.isOnceActivate);
    EXPECT_NEAR(b.transform().position().z, 0, 1e-5f);
}

// Each contact fails one condition only: the first is the car in the wrong step, the second is the
// right step with another object.
TEST_F(BoarTest, TouchesOutsideTheDrivingStepOrByOthersAreNotHits) {
    SanglierOne& b = boar();
    RunState::setForTests(Step::InGameButNotReady);
    b.onCollisionEnter(carContact());
    RunState::setForTests(Step::InGame);
    GameObject* other = createObject("Rock");
    Collision c;
    c.gameObject = other;
    b.onCollisionEnter(c);
    EXPECT_EQ(herd_->touches, 0);
    EXPECT_FALSE(b.isDead);
}

TEST_F(BoarTest, PushedOutOfTheWorldItStopsForGood) {
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    b.transform().setPosition({0, -80, 0});
    // The car goes down to the same depth and stands 20 away, so distance cannot be what keeps the
    // boar still.
    carAt({0, -80, -20});
    steps(b, 3);
    EXPECT_FALSE(b.isActivate);
    EXPECT_NEAR(b.transform().position().z, 0, 1e-5f);
    EXPECT_EQ(herd_->touches, 0);
}

class BoarNetTest : public BoarTest, public testing::WithParamInterface<bool> {};

TEST_P(BoarNetTest, CaughtByTheSafetyNetItIsPutBackWhereItWasAndRestsForGood) {
    const game::SafetyNet& n = net();
    SanglierOne& b = boar();
    b.typeMoveFast = true;
    carAt({0, 0, -30});
    h.runFor(0.5f);
    ASSERT_TRUE(b.isActivate);
    const Vector3 seen = b.transform().position();
    b.transform().setPosition(lostAt(seen, GetParam()));
    // Being put back must also end the run. The boar has covered far less than its `distMove` of
    // 100 and the car is still close, so it would otherwise walk on from there.
    h.step(2);
    EXPECT_EQ(n.caught(), 1);
    EXPECT_LT(Vector3::distance(b.transform().position(), seen), 1e-3f);
    EXPECT_FALSE(b.isActivate);
    h.runFor(1);
    EXPECT_LT(Vector3::distance(b.transform().position(), seen), 1e-3f) << "it rests there";
    EXPECT_EQ(n.caught(), 1);
    EXPECT_EQ(herd_->touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Pushed, BoarNetTest, testing::Bool(),
                         [](const auto& p) { return p.param ? "Nowhere" : "ThroughTheGround"; });

TEST_F(BoarTest, AClipTheModelLacksIsLoggedOnceAndTheCurrentClipGoesOn) {
    // A boar's rules on a bird's model: the bird has no "walk".
    GameObject* g = createObject("Sanglier", &mission_->transform());
    content::art::buildAnimal(*g, content::art::Animal::Bird);
    auto* b = g->addComponent<SanglierOne>();
    b->typeMoveSlow = true;
    // With the acceleration equal to the cap, both steps cover 0.1, which gives the 0.2 checked at
    // the end. Two steps are needed to show that the missing clip is logged once and not per step.
    b->accMove = b->maxSpeed = 0.1f;
    carAt({0, 0, -30});
    b->fixedUpdate();
    EXPECT_TRUE(b->isActivate);
    b->fixedUpdate();
    int lines = 0;
    for (const std::string& line : engine().log().lines())
        if (line.find("no clip 'walk'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(animOf(*g).isPlaying("idle1"));
    EXPECT_NEAR(b->transform().position().z, 0.2f, 1e-4f) << "it walks on all the same";
}

}  // namespace
}  // namespace hv::test
