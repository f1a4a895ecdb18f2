/*
 * Checks how the race, chase, bridge and escort controllers turn events into a live score, a star
 * rating or a loss. A fixture builds a small world, makes one mission current with both step enums
 * in game, and puts the controller on the "Mission" object. Tests then call the controller
 * directly or move cars and run frames. Results come back through the static Config fields and the
 * failure text on the camera's Write component, so the mission has to be set before the controller
 * runs its first frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DodgeMain.h"
#include "game/missions/FallBridge.h"
#include "game/missions/FollowCar.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/NoescapeMain.h"
#include "game/missions/RaceCheckpoint.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::AIMain;
using game::Config;
using game::MissionStep;
using game::RunState;
using game::Step;

/// The small test world with a running mission of the catalogue: `id`'s record, mission step
/// 2, the car driving (step 1). Controllers are put on a "Mission" object by each test.
class AiControllerTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        build(threeMarkerWorld());
        h.step();
    }
    void play(int id) {
        // The id is not an index into AllMissions; MissionGetPosFromId turns it into one first.
        Config::currentMISSION =
            Config::AllMissions[static_cast<size_t>(game::Utils::MissionGetPosFromId(id))];
        // MissionStep and Step are separate enums, so both have to be put in game.
        RunState::setForTests(MissionStep::InGame);
        RunState::setForTests(Step::InGame);
    }
    /// A component T on the template's object "Mission" (made once), its fields set by `set`.
    template <class T, class Fn>
    T* controller(Fn set) {
        // `set` runs while this build scope is still open, so the fields are filled in before the
        // scope closes.
        World::BuildScope scope(world());
        GameObject* mission = GameObject::find("Mission");
        // A later call in the same world finds the existing object, so a second controller joins
        // the first one there.
        if (!mission) {
            mission = createObject("Mission");
            // Keeps the source from starting by itself when the object wakes.
            mission->addComponent<AudioSource>()->playOnAwake = false;
        }
        T* c = mission->addComponent<T>();
        set(*c);
        return c;
    }
    /// An AI car without a driver or a body, on a path that goes nowhere: it stays put and
    /// the test sets its flags.
    AIMain* rival(const Vector3& at, const std::string& name = "Rival") {
        World::BuildScope scope(world());
        GameObject* path = createObject(name + "Path");
        // The one path point lies 1000 units north of the car: a rival at z 500 gets its point at
        // z 1500.
        path->transform().setPosition(at + Vector3{0, 0, 1000});
        GameObject* g = createObject(name);
        g->transform().setPosition(at);
        auto* ai = g->addComponent<AIMain>();
        ai->firstCheck = path->addComponent<game::AIChecks>();
        return ai;
    }
    // A trigger 10 wide, 4 high and 2 deep, parented to the race object and then placed in world
    // space. It comes unlinked; the caller sets nextCheck and previousCheck.
    game::CheckWarn* checkpoint(const Vector3& at, Transform& parent) {
        World::BuildScope scope(world());
        GameObject* g = createObject("Checkpoint", &parent);
        g->transform().setPosition(at);
        g->addComponent<BoxCollider>(Vector3{10, 4, 2})->setIsTrigger(true);
        auto* c = g->addComponent<game::CheckWarn>();
        c->StayActive = true;
        return c;
    }
    // Dereferences both lookups unchecked, so the world with its "Main Camera" must be built
    // before this is called.
    static game::Write& hud() {
        return *GameObject::find("Main Camera")->getComponent<game::Write>();
    }
    // The text counts only while the flag is up; otherwise the result is empty, so a leftover
    // reason cannot pass for a new one.
    static std::string lostBecause() {
        return hud().hasFailedExplication ? hud().failedExplication : std::string();
    }
};

// --- The race (mission 6: one lap, four cars, 3 stars for 1st, 2 for 2nd) ---

class RaceTest : public AiControllerTest {
protected:
    // Lays a two-checkpoint lap along z, at 200 and 400, with `first` lit and without a
    // predecessor. The links and the rival list are complete before the closing frame, because a
    // race that finds no rivals in a frame is lost at once.
    void SetUp() override {
        AiControllerTest::SetUp();
        play(6);
        race = controller<game::RaceCheckpoint>([](game::RaceCheckpoint&) {});
        first = checkpoint({0, 0.5f, 200}, race->transform());
        finish = checkpoint({0, 0.5f, 400}, race->transform());
        first->nextCheck = finish;
        finish->previousCheck = first;
        race->firstCheck = first;
        race->currentCheck = first;
        // The rivals stand side by side at x 0, 30 and 60, beyond the finish.
        for (int i = 0; i < 3; ++i)
            rivals.push_back(rival({30.0f * static_cast<float>(i), 0, 500}));
        for (AIMain* r : rivals)
            race->AIcars.emplace_back(r);
        h.step();
    }
    // Enters the car by hand in the checkpoint's pass list for that lap, counted from 0, in place
    // of a real drive through the trigger.
    void passedIn(game::CheckWarn& c, AIMain* car, int lap = 0) {
        c.AIPassCheckByTour[static_cast<size_t>(lap)].listAiCar.emplace_back(car);
    }
    game::RaceCheckpoint* race = nullptr;
    game::CheckWarn* first = nullptr;
    game::CheckWarn* finish = nullptr;
    std::vector<AIMain*> rivals;
};

TEST_F(RaceTest, AllRivalsHomeBeforeThePlayerLosesTheRace) {
    for (AIMain* r : rivals)
        r->isGoal = true;
    h.step();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(lostBecause(), "你是最后一个");
}

// With an empty list nobody is left to finish, which counts the same as every rival being home.
TEST_F(RaceTest, ARaceWithoutRivalsIsLostInItsFirstFrame) {
    race->AIcars.clear();
    h.step();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

TEST_F(RaceTest, TheLivePositionCountsWhoPassedTheNextCheckpointAndWhoIsStrictlyNearer) {
    // The player is 100 from the lit checkpoint (the first: no previous one).
    teleport({0, 1, 100});
    rivals[0]->transform().setPosition({0, 0, 150});    // nearer: ahead
    // As placed, both are 100 away on the ground and half a unit off the checkpoint's height (1
    // and 0 against 0.5), so they tie even with height counted.
    rivals[1]->transform().setPosition({100, 0, 200});  // as near: a tie is not ahead
    rivals[2]->transform().setPosition({0, 0, 0});      // farther
    h.step();
    // The position is the number of cars ahead plus one: only rival 0 is ahead, which gives 2.
    EXPECT_EQ(Config::currentScore2, 2);
    // Past the checkpoint this lap counts ahead, however far it is now.
    passedIn(*first, rivals[2]);
    h.step();
    // Rival 2 is still 200 away but is in the pass list, so two cars are ahead and the position is
    // 3.
    EXPECT_EQ(Config::currentScore2, 3);

    // On the way to the finish: only cars past the first checkpoint share the player's stretch.
    race->validCheckPoint();
    // validCheckPoint moved the target on to the finish, which does have a previous checkpoint to
    // test the rivals against.
    ASSERT_EQ(race->currentCheck.get(), finish);
    teleport({0, 1, 300});
    rivals[0]->transform().setPosition({0, 0, 350});  // nearer, but still behind the first
    rivals[2]->transform().setPosition({0, 0, 390});  // nearer and past the first
    h.step();
    // The player is 100 from the finish. Rival 0 is 50 away but missing from the first
    // checkpoint's list, so only rival 2, at 10, counts: 1 + 1 = 2.
    EXPECT_EQ(Config::currentScore2, 2);
}

struct FinishCase {
    int finishedRivals;
    // Number of cars the mission record names, the player included; it need not match the rivals
    // really present.
    float opt2;
    int stars;
    const char* score;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.finishedRivals << " rivals home of " << c.opt2 << " cars";
}

class RaceFinishTest : public RaceTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(RaceFinishTest, TheFinishAfterTheLastLapRatesThePositionAmongTheUnfinished) {
    const FinishCase& c = GetParam();
    Config::currentMISSION->opt2 = c.opt2;
    for (int i = 0; i < c.finishedRivals; ++i)
        rivals[static_cast<size_t>(i)]->isGoal = true;
    // The first call passes the first checkpoint and the second passes the finish, so the step may
    // change only after the second.
    race->validCheckPoint();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    race->validCheckPoint();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
}

// The rows fit opt2 minus the rivals still driving, with results below 1 read as first place. One
// home of four cars leaves two driving, so 4 - 2 = 2; with opt2 1 and three driving, 1 - 3 = -2
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Mission6, RaceFinishTest,
                         testing::Values(FinishCase{0, 4, 3, "1"}, FinishCase{1, 4, 2, "2"},
                                         FinishCase{2, 4, 1, "3"},
                                         // Fewer cars named than there are rivals: still first.
                                         FinishCase{0, 1, 3, "1"}, FinishCase{2, 0, 3, "1"}));

TEST_F(RaceTest, LapsLeftSendTheFinishBackToTheFirstCheckpoint) {
    // With two laps, the second validCheckPoint ends lap one instead of the race: the lap count
    // goes to 1 and the first checkpoint lights up again.
    Config::currentMISSION->opt1 = 2;
    race->validCheckPoint();
    race->validCheckPoint();
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_EQ(race->currentCheck.get(), first);
    EXPECT_TRUE(first->isActive);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

// --- The gangster chase (missions 12 and 13: three cars, 3 stars for three, 2 for two) ---

class ChaseRulesTest : public AiControllerTest {
protected:
    void SetUp() override {
        AiControllerTest::SetUp();
        play(12);
        chase = controller<game::NoescapeMain>([](game::NoescapeMain&) {});
        h.step();
    }
    game::NoescapeMain* chase = nullptr;
};

// The chase ends only when all three cars are accounted for, wrecked or escaped. Both isOUT(true)
// and isOUT(false) add a wreck, so the third report closes it with a score of 2.
TEST_F(ChaseRulesTest, TwoWreckedAndOneEscapedWinsTwoStars) {
    chase->isOUT(true);
    chase->finishOK();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    chase->isOUT(false);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "2");
}

TEST_F(ChaseRulesTest, AllEscapedLosesTheChase) {
    for (int i = 0; i < 3; ++i)
        chase->finishOK();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(lostBecause(), "所有对手都逃脱了...");
}

// The early wreck must leave no trace: three more are still needed, and the final score reads 3.
TEST_F(ChaseRulesTest, AWreckBeforeTheFirstThrottleIsNotCounted) {
    RunState::setForTests(Step::InGameButNotReady);
    chase->isOUT(true);
    EXPECT_EQ(Config::currentScore, 0);
    RunState::setForTests(Step::InGame);
    for (int i = 0; i < 3; ++i)
        chase->isOUT(true);
    EXPECT_EQ(Config::winNbStar, 3);
    EXPECT_EQ(Config::winScore, "3");
}

// --- The wrong-way bridge (mission 11: 3 stars for no touch, 2 for up to two) ---

class BridgeRulesTest : public AiControllerTest {
protected:
    void SetUp() override {
        AiControllerTest::SetUp();
        play(11);
        dodge = controller<game::DodgeMain>([](game::DodgeMain&) {});
        h.step();
    }
    game::DodgeMain* dodge = nullptr;
};

// Touches are remembered per car, so the second hit by A adds nothing, while B raises the count to
// 2. That is still within the two-star limit.
TEST_F(BridgeRulesTest, ACarTouchedTwiceCountsOnceAndTheCountRatesTheCrossing) {
    AIMain* a = rival({0, 0, 50}, "A");
    AIMain* b = rival({5, 0, 50}, "B");
    dodge->CollisionAi(a);
    dodge->CollisionAi(a);
    // The count is read from Config only after a frame has run.
    h.step();
    EXPECT_EQ(Config::currentScore, 1);
    dodge->CollisionAi(b);
    h.step();
    EXPECT_EQ(Config::currentScore, 2);
    dodge->MissionOK();
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "2");
}

struct TouchCount {
    float touches;
    int stars;
};

class BridgeRatingTest : public BridgeRulesTest, public testing::WithParamInterface<TouchCount> {};

TEST_P(BridgeRatingTest, TouchesRoundedToEvenRateAgainstZeroAndTwo) {
    // Puts the value straight into the score and rates it with no frame in between, which allows
    // fractions that counting cars would not produce.
    Config::currentScore = GetParam().touches;
    dodge->MissionOK();
    EXPECT_EQ(Config::winNbStar, GetParam().stars);
}

// Halves go to the even neighbour: 0.5 becomes 0 and keeps three stars, 2.5 becomes 2 and keeps
// two. Rounding halves up would cost each of them a star.
INSTANTIATE_TEST_SUITE_P(Mission11, BridgeRatingTest,
                         testing::Values(TouchCount{0, 3}, TouchCount{0.5f, 3}, TouchCount{1, 2},
                                         TouchCount{2, 2}, TouchCount{2.5f, 2}, TouchCount{3, 1}));

TEST_F(BridgeRulesTest, FallingOffTheBridgeLosesButNotOnceTheGoalHasRated) {
    {
        // The inner block closes the scope before the next frame, so the trigger is finished by
        // the time the car is moved into it.
        World::BuildScope scope(world());
        GameObject* fall = createObject("FallBridge");
        fall->transform().setPosition({0, 0, 600});
        fall->addComponent<BoxCollider>(Vector3{20, 6, 20})->setIsTrigger(true);
        fall->addComponent<game::FallBridge>();
    }
    h.step();
    teleport({0, 1, 600});
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(lostBecause(), "不要从桥上摔下来 !");

    // The same fall after the goal rated the crossing changes nothing.
    dodge->isFinish = false;
    RunState::setForTests(Step::InGame);
    // Cleared by hand so that the last check shows whether MissionFailed raised it again.
    hud().hasFailedExplication = false;
    dodge->MissionOK();
    dodge->MissionFailed();
    // Rating the crossing does not itself switch the step, so InGame here means that neither call
    // ended the mission.
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(hud().hasFailedExplication);
}

// --- The escort (mission 5: 3 stars within 25 display metres, 2 within 35) ---

class EscortRulesTest : public AiControllerTest {
protected:
    void SetUp() override {
        AiControllerTest::SetUp();
        play(5);
        limo = rival({0, 0.5f, 40}, "Limousine");
        limo->DontHit = true;
        follow = controller<game::FollowCar>([this](game::FollowCar& f) {
            f.aiCar = &limo->gameObject();
            f.DistanceFailed = 40;
        });
        // Leaves the car 30 units behind the limousine, at z 10 against z 40, well inside the
        // limit of 40 metres.
        teleport({0, 1, 10});
    }
    /// The limousine `units` ahead of the car, then one frame.
    void gap(float units) {
        // Measured from where the car is now and at its height, so the gap is exactly `units`
        // along z when the frame starts.
        limo->transform().setPosition(car().transform().position() + Vector3{0, 0, units});
        h.step();
    }
    AIMain* limo = nullptr;
    game::FollowCar* follow = nullptr;
};

TEST_F(EscortRulesTest, TheScoreIsTheLargestGapNotTheLastOne) {
    // 1.5 units make one display metre, so the starting gap of 30 units reads 20.
    EXPECT_EQ(Config::currentScore, 20);  // measured from the first frame in step 1
    gap(45);
    EXPECT_EQ(Config::currentScore, 30);
    gap(15);
    EXPECT_EQ(Config::currentScore, 30);
    // During the drive winScore shows the present gap, 15 / 1.5 = 10.0, while currentScore keeps
    // the maximum of 30.
    EXPECT_EQ(Config::winScore, "10.0");
    limo->isFinnish = true;
    h.step();
    EXPECT_TRUE(follow->onceFinish);
    // The win follows within a second of the arrival. Its score switches to the largest gap, and
    // 30 lies between 25 and 35, hence two stars.
    run(1);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "30.0");
}

TEST_F(EscortRulesTest, AGapExactlyAtTheLimitHoldsAndAUnitMoreLoses) {
    // Whole units first, then display metres: 60.9 units read 40 metres, the limit itself.
    gap(60.9f);
    // The fraction is dropped before the conversion: 60.9 becomes 60, and 60 / 1.5 = 40.
    // Converting first would give 40.6 and lose already.
    EXPECT_EQ(follow->distance, 40);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // 61.2 becomes 61, or about 40.7 metres, just over the limit.
    gap(61.2f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(lostBecause(), "你已经跑得远远的了...");
}

TEST_F(EscortRulesTest, TouchingThePresidentLosesAndStopsHim) {
    follow->CollisionAi();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(lostBecause(), "你打了总统...");
    EXPECT_TRUE(limo->isFinnish);
}

TEST_F(EscortRulesTest, ATouchAfterTheArrivalIsIgnored) {
    limo->isFinnish = true;
    // The controller has to see the arrival in a frame before the touch; from then on CollisionAi
    // changes nothing. The largest gap is still the opening 20, which earns three stars.
    h.step();
    follow->CollisionAi();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    run(1);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(EscortRulesTest, NoDistanceCountsBeforeTheStartDelayIsOver) {
    // The fixture has already run the controller, so the delay and the maximum are rewound by
    // hand. The score of -1 is a marker that shows whether anything wrote to it.
    follow->waitBegin = 1;
    follow->countBegin = 0;
    follow->maxDistance = 0;
    Config::currentScore = -1;
    gap(45);
    run(0.8f);
    EXPECT_EQ(Config::currentScore, -1);
    // About 1.2 seconds have now passed, over the delay of 1, so the gap of 45 units finally
    // registers as 30.
    run(0.4f);
    EXPECT_EQ(Config::currentScore, 30);
}

}  // namespace
}  // namespace hv::test
