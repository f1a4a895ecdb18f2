/*
 * Checks how a bird perches, chirps, takes off and lands by running frames against a `BirdExtOne`
 * and reading its public state, the clip it plays and its sound. `bird()` builds the animal on the
 * shared kit with a first flight point and a last one, and the tests steer it by moving the car
 * close or far away. The final suite adds the safety net and runs once for each way of losing the
 * bird.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/ai/AnimalTestKit.h"
#include "game/ai/BirdExtOne.h"

namespace hv::test {
namespace {

using game::BirdExtOne;
using game::Config;

const std::vector<std::string> kBirdClips = {"idle1",   "idle2", "idle3",
                                             "goToFly", "fly",   "landing"};

class BirdTest : public AnimalTest {
protected:
    // The sound starts at a blend of 1 so that the 0.5 expected after take-off shows a change made
    // by the bird. The fields are all set before a test steps its first frame.
    BirdExtOne& bird(int id, const Vector3& first = {0, 20, 120},
                     const Vector3& last = {0, 8, 300}) {
        GameObject* g = animal("Pie", {}, 0, kBirdClips);
        auto* s = g->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1;
        auto* b = g->addComponent<BirdExtOne>();
        b->ID = id;
        chirp_ = std::make_shared<AudioClip>("chirp", 22050, 1, 2205);
        wings_ = std::make_shared<AudioClip>("wings", 22050, 1, 2205);
        b->birdSound = {chirp_};
        b->flySound = wings_;
        b->firstCHECK = point(first);
        b->verylastCHECK = point(last);
        return *b;
    }
    GameObject* point(const Vector3& at) {
        GameObject* g = createObject("BirdPoint", &mission_->transform());
        g->transform().setPosition(at);
        return g;
    }
    static AudioSource& sound(BirdExtOne& b) { return *b.gameObject().getComponent<AudioSource>(); }
    std::shared_ptr<AudioClip> chirp_, wings_;
};

// `myCounter` falls below zero at a chirp and climbs until the next one. After 7.5 s it must be
// above 5; 0.6 s more passes the eight-second mark, so it is negative again.
TEST_F(BirdTest, ABirdWithId2ChirpsInItsFirstStepOfPlayAndThenEveryEightSeconds) {
    BirdExtOne& b = bird(2);
    h.step(2);
    EXPECT_TRUE(sound(b).isPlaying());
    EXPECT_EQ(sound(b).clip(), chirp_);
    EXPECT_LT(b.myCounter, 0);
    h.runFor(7.5f);
    EXPECT_GT(b.myCounter, 5) << "no chirp within eight seconds";
    h.runFor(0.6f);
    EXPECT_LT(b.myCounter, 0) << "the next chirp eight seconds after the first";
}

TEST_F(BirdTest, PerchedItRestsSixSecondsThenPlaysAShortIdle) {
    BirdExtOne& b = bird(0);
    h.runFor(6.0f);
    EXPECT_EQ(b.IdleStep, 0);
    h.runFor(0.2f);
    EXPECT_EQ(b.IdleStep, 1);
    const std::string idle = playing(b.gameObject());
    EXPECT_TRUE(idle == "idle2" || idle == "idle3") << idle;
    h.runFor(0.6f);
    EXPECT_EQ(b.IdleStep, 0);
    EXPECT_EQ(playing(b.gameObject()), "idle1");
}

// `AnimStep` is 2 in flight and 0 on the perch. During the flight `IdleStep` 1 goes with the "fly"
// clip, once "goToFly" is over.
TEST_F(BirdTest, FlushedItFliesToItsFirstPointThenLandsOnTheLastAndLeavesOnce) {
    BirdExtOne& b = bird(0);
    carAt({3, 0, -3});
    h.step(2);
    EXPECT_EQ(b.AnimStep, 2);
    EXPECT_TRUE(b.isOut);
    EXPECT_EQ(herd_->leaves, 1);
    EXPECT_EQ(playing(b.gameObject()), "goToFly");
    EXPECT_EQ(sound(b).clip(), wings_);
    EXPECT_FLOAT_EQ(sound(b).spatialBlend, 0.5f);
    EXPECT_TRUE(sound(b).isPlaying());
    carAt({0, 0, 5000});
    h.runFor(0.7f);
    EXPECT_EQ(b.IdleStep, 1);
    EXPECT_FLOAT_EQ(b.vitesseZ, BirdExtOne::kCruiseSpeed);
    EXPECT_EQ(playing(b.gameObject()), "fly");

    float t = 0;
    // Polling stops at 30 s, so a bird that never lands fails the assertion below instead of
    // hanging the run.
    while (b.AnimStep != 0 && t < 30) {
        h.runFor(0.1f);
        t += 0.1f;
    }
    ASSERT_EQ(b.AnimStep, 0) << "landed within 30 s";
    const Vector3 p = b.transform().position();
    EXPECT_LT(std::hypot(p.x, p.z - 300), 1.5f);
    EXPECT_NEAR(p.y, 8, 1e-3f);
    EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(playing(b.gameObject()), "idle1");

    // Flushed again it takes off for its last point once more, without leaving twice.
    carAt(p + Vector3{2, 0, 0});
    // The goal's z tells the two points apart: 120 would be the first, 300 is the last.
    h.step(2);
    EXPECT_EQ(b.AnimStep, 2);
    EXPECT_EQ(b.currentGoal.z, 300);
    EXPECT_EQ(herd_->leaves, 1);
}

class BirdNetTest : public BirdTest, public testing::WithParamInterface<bool> {};

TEST_P(BirdNetTest, CaughtByTheSafetyNetInFlightItIsPutBackWhereItWasAndPerches) {
    // The drop to y = -10 is below this net's floor of -5; the other case makes x not a number.
    const game::SafetyNet& n = net();
    BirdExtOne& b = bird(0);
    carAt({3, 0, -3});
    h.step(2);
    carAt({0, 0, 5000});
    h.runFor(1);
    ASSERT_EQ(b.AnimStep, 2);
    const Vector3 seen = b.transform().position();
    b.transform().setPosition(lostAt(seen, GetParam()));
    h.step(1);
    EXPECT_EQ(n.caught(), 1);
    EXPECT_LT(Vector3::distance(b.transform().position(), seen), 1e-3f);
    EXPECT_EQ(b.AnimStep, 0);
    EXPECT_EQ(playing(b.gameObject()), "idle1");
    h.runFor(2);
    EXPECT_LT(Vector3::distance(b.transform().position(), seen), 1e-3f) << "perched there";
    EXPECT_EQ(herd_->leaves, 1) << "flushed once";
}

INSTANTIATE_TEST_SUITE_P(Pushed, BirdNetTest, testing::Bool(),
                         [](const auto& p) { return p.param ? "Nowhere" : "ThroughTheGround"; });

}  // namespace
}  // namespace hv::test
