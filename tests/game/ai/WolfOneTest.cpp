/*
 * Sends wolves and sheep along chains of waypoints and checks when they threaten, move, stop and
 * count as gone. chain() makes the waypoints and wolf() puts an animal at their start; a test then
 * drives it with GoNextCheck() or calls Attack() and lets time pass. Where the first option
 * matters it is set before the animal is made, as it decides the clips and whether the animal
 * stops at a waypoint. Departures and hits are read from the herd's leaves and touches counters.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AnimalTestKit.h"
#include "game/ai/WolfCheck.h"
#include "game/ai/WolfOne.h"
#include "game/core/RunState.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;
using game::WolfCheck;
using game::WolfOne;

const std::vector<std::string> kWolfClips = {"idleLookAround", "run",   "standBite",
                                             "death",          "idle1", "walk"};

class WolfTest : public AnimalTest {
protected:
    /// A chain of waypoints straight north of the origin, `gap` apart.
    std::vector<WolfCheck*> chain(int n, float gap = 20) {
        std::vector<WolfCheck*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* g = createObject("WolfCheck", &mission_->transform());
            // Waypoint i stands at gap × (i + 1), so chain(3) puts them at z = 20, 40 and 60.
            g->transform().setPosition({0, 0, gap * static_cast<float>(i + 1)});
            out.push_back(g->addComponent<WolfCheck>());
        }
        // The last waypoint keeps nextId unset, which ends the chain; for n of 0 or 1 nothing is
        // linked.
        for (int i = 0; i + 1 < n; ++i)
            out[static_cast<size_t>(i)]->nextId = out[static_cast<size_t>(i + 1)];
        return out;
    }
    /// A wolf (or sheep) at the origin facing north along its chain.
    WolfOne& wolf(const std::vector<WolfCheck*>& checks) {
        GameObject* g = animal("Wolf", {}, 0, kWolfClips);
        g->addComponent<Rigidbody>()->setUseGravity(false);
        g->addComponent<BoxCollider>(Vector3{0.5f, 0.9f, 1.3f});
        WolfOne* w = g->addComponent<WolfOne>();
        // With no waypoints firstCheck stays unset and the null test below leaves vGoal alone. The
        // test of a wolf without a chain relies on this.
        if (!checks.empty()) w->firstCheck = checks.front();
        // The scene sets the chain before the wolf wakes; here it is set after, so again.
        w->currentCheck = w->firstCheck;
        if (WolfCheck* c = w->currentCheck.get()) w->vGoal = c->transform().position();
        return *w;
    }
    void physicsSeconds(float s) { h.runFor(s); }
};

struct ClipCase {
    float opt1;
    const char* request;
    int check;  ///< times driven before the request
    const char* clip;
    float maxSpeed;  ///< MAXSPEED after the request
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << "opt1 " << c.opt1 << " '" << c.request << "' after " << c.check << " drives";
}

class WolfClipTest : public WolfTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(WolfClipTest, EveryClipRequestGoesThroughTheWolfOrSheepMapping) {
    const ClipCase& c = GetParam();
    option1(c.opt1);
    WolfOne& w = wolf(chain(1));
    // Setting the counter directly stands for earlier drives without moving the animal. The
    // request has two results to check, the returned clip name and MAXSPEED.
    w.check = c.check;
    EXPECT_EQ(w.SheepOrWolfAnim(c.request), c.clip);
    EXPECT_FLOAT_EQ(w.MAXSPEED, c.maxSpeed);
}

// With opt1 1 the run stays at 0.1 however often the animal was driven; a sheep runs at 0.11 the
// first time and walks at 0.05 later. A sheep's attack gives its idle clip, idle1, and a request
// without a mapping, such as jump, yields an empty name.
INSTANTIATE_TEST_SUITE_P(
    Mapping, WolfClipTest,
    testing::Values(ClipCase{1, "idle", 0, "idleLookAround", 0.1f},
                    ClipCase{1, "run", 1, "run", 0.1f}, ClipCase{1, "run", 3, "run", 0.1f},
                    ClipCase{1, "attack", 0, "standBite", 0.1f},
                    ClipCase{1, "death", 0, "death", 0.1f}, ClipCase{1, "walk", 0, "", 0.1f},
                    ClipCase{2, "idle", 0, "idle1", 0.1f}, ClipCase{2, "attack", 0, "idle1", 0.1f},
                    ClipCase{2, "run", 1, "run", 0.11f}, ClipCase{3, "run", 2, "walk", 0.05f},
                    ClipCase{0, "death", 0, "death", 0.1f}, ClipCase{3, "jump", 0, "", 0.1f}));

TEST_F(WolfTest, ASheepRunsTheFirstTimeItIsDrivenAndWalksEveryLaterTime) {
    option1(2);
    WolfOne& w = wolf(chain(3));
    // GoNextCheck() raises check before it picks the clip, so the first call sees 1 and runs, and
    // the second sees 2 and walks.
    w.GoNextCheck();
    EXPECT_EQ(playing(w.gameObject()), "run");
    EXPECT_FLOAT_EQ(w.MAXSPEED, 0.11f);
    physicsSeconds(8);
    ASSERT_EQ(w.stepAnim, 0) << "opt1 2: it stops at the first waypoint";
    EXPECT_FALSE(w.isAlmostOut);
    w.GoNextCheck();
    EXPECT_EQ(playing(w.gameObject()), "walk");
    EXPECT_FLOAT_EQ(w.MAXSPEED, 0.05f);
    EXPECT_EQ(w.check, 2);
}

struct ChainCase {
    float opt1;
    bool stopsAtEachWaypoint;
};

class WolfChainTest : public WolfTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(WolfChainTest, DrivenOnceItRunsItsChainOrStopsAtEachWaypoint) {
    option1(GetParam().opt1);
    const auto checks = chain(2, 20);
    WolfOne& w = wolf(checks);
    w.GoNextCheck();
    EXPECT_TRUE(w.isAlmostOut);
    // Within 10 of the first waypoint (20 ahead) but not yet of the second (40) at 5 units a
    // second at most.
    physicsSeconds(4);
    // After 4 s currentCheck is already the second waypoint either way; what differs is whether
    // stepAnim went back to 0 or stays 2.
    if (GetParam().stopsAtEachWaypoint) {
        EXPECT_EQ(w.stepAnim, 0);
        EXPECT_FALSE(w.isAlmostOut);
        EXPECT_EQ(w.currentCheck.get(), checks[1]);
        physicsSeconds(10);
        EXPECT_FALSE(w.isOut) << "it waits to be driven again";
        w.GoNextCheck();
    } else {
        EXPECT_EQ(w.stepAnim, 2);
        EXPECT_EQ(w.currentCheck.get(), checks[1]);
    }
    physicsSeconds(10);
    EXPECT_TRUE(w.isOut);
    EXPECT_EQ(herd_->leaves, 1);
    EXPECT_EQ(herd_->touches, 0);
    EXPECT_TRUE(w.gameObject().getComponent<Rigidbody>()->isKinematic());
    // A waypoint counts as reached from 10 units off, so a chain finishing at z = 40 ends just
    // past 30.
    EXPECT_GT(w.transform().position().z, 30);
}

INSTANTIATE_TEST_SUITE_P(Options, WolfChainTest,
                         testing::Values(ChainCase{1, false}, ChainCase{2, true},
                                         ChainCase{3, false}),
                         [](const auto& p) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the float is cut to an int to keep the decimal point out.
                             return "opt1_" + std::to_string(static_cast<int>(p.param.opt1));
                         });

TEST_F(WolfTest, AThreatLastsSevenTenthsAndGivesWayToBeingDriven) {
    WolfOne& w = wolf(chain(1));
    w.Attack();
    EXPECT_EQ(w.stepAnim, 1);
    EXPECT_EQ(playing(w.gameObject()), "standBite");
    // The waits add up to 0.6 s and then 0.8 s, one on either side of the limit.
    physicsSeconds(0.6f);
    EXPECT_EQ(w.stepAnim, 1);
    physicsSeconds(0.2f);
    EXPECT_EQ(w.stepAnim, 0);
    EXPECT_EQ(playing(w.gameObject()), "idleLookAround");

    w.Attack();
    w.GoNextCheck();
    EXPECT_EQ(w.stepAnim, 2) << "driving a threatening wolf sets it moving";
    // Once stepAnim is 2, a threat must not pull it back to 1, and a second drive must not raise
    // check, which would turn a sheep's run into a walk.
    w.Attack();
    w.GoNextCheck();
    EXPECT_EQ(w.stepAnim, 2);
    EXPECT_EQ(w.check, 1) << "both are ignored while it moves";
}

TEST_F(WolfTest, AHitWolfIsHurtAndGoneAndCountsOnlyOnce) {
    WolfOne& w = wolf(chain(2));
    w.onCollisionEnter(carContact());
    w.onCollisionEnter(carContact());
    EXPECT_EQ(herd_->touches, 1);
    EXPECT_EQ(herd_->leaves, 1);
    EXPECT_TRUE(w.isOut);
    EXPECT_EQ(playing(w.gameObject()), "death");
    EXPECT_EQ(animOf(w.gameObject()).state("death")->speed, 2);
    // Tipping about x and z is blocked, but turning about y and sliding stay free.
    EXPECT_EQ(w.gameObject().getComponent<Rigidbody>()->constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
}

TEST_F(WolfTest, AWolfWithoutAChainHasLeftAtOnceWhenDrivingStarts) {
    // Set before the wolf exists, so that it can't leave early; having no waypoints, it goes once
    // the step becomes InGame.
    RunState::setForTests(Step::InGameButNotReady);
    WolfOne& w = wolf({});
    physicsSeconds(0.1f);
    EXPECT_FALSE(w.isOut);
    RunState::setForTests(Step::InGame);
    physicsSeconds(0.1f);
    EXPECT_TRUE(w.isOut);
    EXPECT_EQ(herd_->leaves, 1);
}

TEST_F(WolfTest, PushedIntoTheWaterOrOutOfTheWorldItHasLeftUnhurt) {
    WolfOne& swimmer = wolf(chain(2));
    GameObject* water = createObject("LakeWater");
    water->setLayer(4);
    auto* volume = water->addComponent<BoxCollider>(Vector3{4, 4, 4});
    volume->setIsTrigger(true);
    swimmer.onTriggerEnter(*volume);
    // Entering twice must still count as one departure: the final 2 is one for the swimmer and one
    // for the faller.
    swimmer.onTriggerEnter(*volume);
    EXPECT_TRUE(swimmer.isOut);
    WolfOne& faller = wolf(chain(2));
    faller.transform().setPosition({0, -200, 0});
    physicsSeconds(0.1f);
    EXPECT_TRUE(faller.isOut);
    EXPECT_EQ(herd_->leaves, 2);
    EXPECT_EQ(herd_->touches, 0);
}

class WolfNetTest : public WolfTest, public testing::WithParamInterface<bool> {};

TEST_P(WolfNetTest, CaughtByTheSafetyNetOnItsChainItIsPutBackWhereItWasAndHasLeftOnce) {
    const game::SafetyNet& n = net();
    WolfOne& w = wolf(chain(2));
    // A second of running takes the wolf off its start, so being put back at seen can't be
    // confused with being put back at the origin.
    w.GoNextCheck();
    physicsSeconds(1);
    ASSERT_FALSE(w.isOut);
    const Vector3 seen = w.transform().position();
    ASSERT_GT(seen.z, 0.5f) << "on its way";
    w.transform().setPosition(lostAt(seen, GetParam()));
    physicsSeconds(0.1f);
    EXPECT_EQ(n.caught(), 1);
    EXPECT_TRUE(w.isOut);
    EXPECT_LT(Vector3::distance(w.transform().position(), seen), 1e-3f);
    EXPECT_TRUE(w.gameObject().getComponent<Rigidbody>()->isKinematic());
    // Two more seconds show that it stays there and does not take up its chain again.
    physicsSeconds(2);
    EXPECT_LT(Vector3::distance(w.transform().position(), seen), 1e-3f);
    EXPECT_EQ(herd_->leaves, 1);
    EXPECT_EQ(herd_->touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Pushed, WolfNetTest, testing::Bool(),
                         [](const auto& p) { return p.param ? "Nowhere" : "ThroughTheGround"; });

}  // namespace
}  // namespace hv::test
