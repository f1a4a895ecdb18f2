/*
 * Takes the animal crossing and herding missions from launch to result. A template is registered
 * under a name built from the mission id, and launching through the manager then builds it, so
 * registration has to come first. After launch the step is InGameButNotReady; the first throttle
 * makes it InGame, and from there the crossing's clock and hits count. Tests reach the live
 * controller through the "Mission" object, often writing its clock or an animal's flags directly,
 * and read the outcome from Config, the drawn texts and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "game/ai/SanglierOne.h"
#include "game/ai/WolfCheck.h"
#include "game/ai/WolfOne.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/missions/BirdExt.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/SanglierMain.h"
#include "game/missions/StartMission.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"
#include "support/MissionWorldFixture.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// The test templates stand north of the marker's start point (100, 0.5, 60).
constexpr Vector3 kStart{100, 0.5f, 60};
// 140 units north of the start point, so no wolf is within its 25-unit reach when the mission
// begins.
constexpr float kWolfRowZ = 200;
/// Wolf i stands at x 100 + 60 i on the row, its one waypoint 30 north of it.
Vector3 wolfAt(int i) {
    // Wolf 0 is at x 100 and wolf 4 at x 340. The spacing of 60 exceeds the reach of 25, so
    // driving up to one wolf from the south leaves its neighbours alone.
    return {100 + 60.0f * static_cast<float>(i), 0.5f, kWolfRowZ};
}

/// Animal crossing: the controller, one boar far off the car's way, the live goal.
void registerCrossing(int id, bool withBoar = true) {
    // The lambda runs later, when the template is built, so it captures its arguments by value.
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, withBoar] {
            GameObject* r = course::root(id);
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<AudioSource>()->playOnAwake = false;
            mission->addComponent<game::SanglierMain>();
            // Without the boar the controller starts with no animals, a case that has a test of
            // its own.
            if (withBoar) {
                GameObject* b = createObject("Sanglier", &mission->transform());
                b->transform().setPosition({400, 0.5f, 400});
                b->addComponent<game::SanglierOne>();
            }
            course::goal(&r->transform(), true);
            return r;
        });
}

/// Herding: the controller with its sounds and five animals, each with a one-waypoint chain.
void registerHerding(int id, int animals = 5) {
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, animals] {
            GameObject* r = course::root(id);
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<AudioSource>()->playOnAwake = false;
            auto* herd = mission->addComponent<game::BirdExt>();
            // The two sounds sit on child objects of their own, apart from the source already on
            // the mission object.
            GameObject* hurt = createObject("AudioHurt", &mission->transform());
            herd->audioHurt = hurt->addComponent<AudioSource>();
            GameObject* ok = createObject("AudioOk", &mission->transform());
            herd->audioOk = ok->addComponent<AudioSource>();
            for (int i = 0; i < animals; ++i) {
                GameObject* c = createObject("WolfCheck", &mission->transform());
                c->transform().setPosition(wolfAt(i) + Vector3{0, 0, 30});
                auto* check = c->addComponent<game::WolfCheck>();
                // No line here fills the controller's allChildren, yet the tests find the wolves
                // there and index them in creation order.
                GameObject* w = createObject("Wolf", &mission->transform());
                w->transform().setPosition(wolfAt(i));
                auto* one = w->addComponent<game::WolfOne>();
                // The chain has a single waypoint, so first and current are the same, and vGoal
                // must hold that waypoint's position to agree with them.
                one->firstCheck = check;
                one->currentCheck = check;
                one->vGoal = c->transform().position();
            }
            return r;
        });
}

class AnimalMissionTest : public MissionWorldTest {
protected:
    /// Builds a world with one marker for mission `id` and launches it.
    void launch(int id) {
        // The single marker carries the mission id, its own position, the start point and one more
        // point, in that order.
        TestWorldSpec spec;
        spec.markers = {{id, {100, 0, 0}, kStart, {100, 0.5f, -40}}};
        build(spec);
        h.step();
        manager().PreLaunchMission(&marker(0));
        // Launching takes two stages, and the frames run here let the first one finish before the
        // click.
        run(1.6f);
        manager().onClickLaunchMission();
    }
    void throttle() {
        car().getComponent<game::PlayerMove>()->Forward(1);
        // ASSERT_EQ returns only from this helper: a failure is recorded, but the calling test
        // runs on.
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    static game::Write& hud() {
        return *GameObject::find("Main Camera")->getComponent<game::Write>();
    }
    /// The colour `text` is drawn in by the next frame's GUI pass, if it is drawn.
    std::optional<Color> drawn(const std::string& text) {
        // Runs a frame first so that the texts are current; each call therefore also moves the
        // game on by one frame. An empty result means the text was not drawn, and the first match
        // decides the colour.
        h.step();
        for (const GuiText& t : GuiSystem::current()->texts())
            if (t.text == text) return t.color;
        return std::nullopt;
    }
    // Counts lines that contain the text anywhere, so a prefix or suffix in the log does not
    // matter.
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : Engine::get().log().lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

// --- The crossing (missions 7 and 19: three stars without a hit, two up to three) ---

class CrossingTest : public AnimalMissionTest {
protected:
    // Looked up afresh on each call and dereferenced unchecked, so it is valid only after launch.
    game::SanglierMain& crossing() {
        return *GameObject::find("Mission")->getComponent<game::SanglierMain>();
    }
    void hits(int n) {
        for (int i = 0; i < n; ++i)
            crossing().TouchObject();
    }
};

class CrossingClockTest : public CrossingTest, public testing::WithParamInterface<int> {};

TEST_P(CrossingClockTest, TheClockStartsAtTheMissionsLimitAndRunsFromTheFirstThrottle) {
    const int id = GetParam();
    registerCrossing(id);
    launch(id);
    h.step();
    // Mission 7 allows 48 seconds and mission 19 allows 35.
    const float limit = id == 7 ? 48 : 35;
    EXPECT_EQ(Config::winScore, game::HudFormat::fixed(limit, 1));
    EXPECT_TRUE(drawn("快速安全地驶向目标"));
    EXPECT_TRUE(hud().arrowWanted());
    run(1);
    // Exact equality is intended: after a full second of frames the clock must not have moved at
    // all.
    EXPECT_EQ(crossing().mytime, limit) << "no time runs before the first throttle";
    hits(2);
    EXPECT_EQ(Config::currentScore, 0) << "no hit counts before the first throttle";
    throttle();
    run(2);
    // The tolerance leaves room for two seconds not being a whole number of frames.
    EXPECT_NEAR(crossing().mytime, limit - 2, 0.05f);
    EXPECT_EQ(Config::winScore, game::HudFormat::fixed(crossing().mytime, 1));
}

// The name generator labels the cases Mission7 and Mission19 instead of by their index.
INSTANTIATE_TEST_SUITE_P(Missions, CrossingClockTest, testing::Values(7, 19),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

struct HitCase {
    int hits;
    int stars;
    const char* score;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.hits << " hits";
}

class CrossingRatingTest : public CrossingTest, public testing::WithParamInterface<HitCase> {};

TEST_P(CrossingRatingTest, ReachingTheGoalInTimeRatesTheHits) {
    registerCrossing(7);
    launch(7);
    h.step();
    throttle();
    hits(GetParam().hits);
    EXPECT_EQ(Config::currentScore, GetParam().hits);
    // The hits are final before the car reaches the goal, and the following second gives the win
    // time to arrive with most of the 48 seconds unused.
    teleport(course::kGoal);
    run(1);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, GetParam().stars);
    EXPECT_EQ(Config::winScore, GetParam().score);
}

// The rows sit on the edges of the rating: 3 hits still earn two stars, 4 drop to one.
INSTANTIATE_TEST_SUITE_P(Mission7, CrossingRatingTest,
                         testing::Values(HitCase{0, 3, "0"}, HitCase{1, 2, "1"}, HitCase{3, 2, "3"},
                                         HitCase{4, 1, "4"}));

TEST_F(CrossingTest, RunningOutOfTimeLosesWhateverTheHits) {
    registerCrossing(19);
    launch(19);
    h.step();
    throttle();
    // Half a frame is left, so the next step would take the clock below zero; it has to stop at
    // exactly 0 and read "0.0".
    crossing().mytime = h.frameSeconds() / 2;
    h.step();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(crossing().mytime, 0);
    EXPECT_EQ(Config::winScore, "0.0");
    EXPECT_TRUE(hud().hasFailedExplication);
    EXPECT_EQ(hud().failedExplication, "时间到了...");
    teleport(course::kGoal);
    run(1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed) << "the goal does nothing once lost";
}

TEST_F(CrossingTest, ACrossingWithoutBoarsIsWonAtTheFirstThrottleWithOneLogLine) {
    registerCrossing(7, false);
    launch(7);
    h.step();
    // The message appears once at the start, and the same check at the end shows that later frames
    // do not repeat it.
    EXPECT_EQ(logged("animal crossing without animals"), 1);
    run(1);
    // With no animals the mission is already decided, but the win waits for the first throttle.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    throttle();
    h.step();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
    EXPECT_EQ(logged("animal crossing without animals"), 1);
}

// --- The herding (mission 8: time against star2 50, the third star for no wolf hurt) ---

class HerdingTest : public AnimalMissionTest {
protected:
    void SetUp() override {
        AnimalMissionTest::SetUp();
        // Only registers the template; nothing is built until a test launches, so a test may still
        // register another one for the same id.
        registerHerding(8);
    }
    static game::BirdExt& herd() {
        return *GameObject::find("Mission")->getComponent<game::BirdExt>();
    }
    // The index is not checked; the standard template gives 0 to 4.
    static game::WolfOne& wolf(int i) { return *herd().allChildren[static_cast<size_t>(i)]; }
    /// The car `d` units south of wolf i (at its height).
    void carNear(int i, float d) { teleport(wolf(i).transform().position() - Vector3{0, 0, d}); }
    /// Every wolf but the last has left; the last leaves now.
    void lastLeaves() {
        // The first four only get their flag, without a call to OneMore. The single call at the
        // end must still find all five gone, so the count has to come from the flags and not from
        // the number of calls.
        for (int i = 0; i < 4; ++i)
            wolf(i).isOut = true;
        wolf(4).isOut = true;
        herd().OneMore();
    }
};

TEST_F(HerdingTest, TheObjectiveCountsTheWolvesGoneOutOfFive) {
    launch(8);
    h.step();
    EXPECT_EQ(drawn("找到并吓走5只狼 : 0 / 5"), Color::white());
    EXPECT_EQ(Config::winScore, "0");
    EXPECT_EQ(herd().allChildren.size(), 5u);
    wolf(2).isOut = true;
    herd().OneMore();
    EXPECT_TRUE(drawn("找到并吓走5只狼 : 1 / 5"));
    EXPECT_FALSE(herd().isFinished);
}

struct ReachCase {
    float distance;
    int stepAnim;  ///< what the wolf does after one frame there
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.distance << " units";
}

class HerdingReachTest : public HerdingTest, public testing::WithParamInterface<ReachCase> {};

// Shows stepAnim going from 0 at rest to 1 for a threat and 2 for running on. isAlmostOut is set
// only with 2, and none of it needs the throttle.
TEST_P(HerdingReachTest, AWolfThreatensWithin25AndRunsOnWithin10AlsoBeforeTheFirstThrottle) {
    launch(8);
    h.step();
    carNear(0, GetParam().distance);
    h.step();
    EXPECT_EQ(wolf(0).stepAnim, GetParam().stepAnim);
    EXPECT_EQ(wolf(0).isAlmostOut, GetParam().stepAnim == 2);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

// Each limit is tried half a unit to either side: 25.5 and 24.5, then 10.5 and 9.5.
INSTANTIATE_TEST_SUITE_P(Boundaries, HerdingReachTest,
                         testing::Values(ReachCase{25.5f, 0}, ReachCase{24.5f, 1},
                                         ReachCase{10.5f, 1}, ReachCase{9.5f, 2}));

TEST_F(HerdingTest, TheArrowTurnsOnceASecondToTheNearestWolfStillStanding) {
    launch(8);
    h.step();
    // The first frame retargets at once: wolf 0 is nearest to the start.
    teleport({100, 0.5f, 150});
    EXPECT_EQ(hud().arrowTarget(), &wolf(0).gameObject());
    EXPECT_NEAR(Config::currentScore2, 50 / game::BirdExt::kDistanceScale, 0.2f);
    // Nearer wolf 1 now; the arrow follows within a second, not in the very next frame.
    herd().refreshDist = 0;
    // Wolf 1 is now about 41 units away and wolf 0 about 64, both beyond the 25 at which a wolf
    // reacts, so only the arrow can change.
    teleport({150, 0.5f, 160});
    EXPECT_EQ(hud().arrowTarget(), &wolf(0).gameObject());
    // Slightly more than the one-second interval, so one retargeting is sure to fall inside it.
    run(1.05f);
    EXPECT_EQ(hud().arrowTarget(), &wolf(1).gameObject());
    // A wolf on its way is no target: the arrow goes to the nearest one still standing.
    wolf(1).isAlmostOut = true;
    run(1.05f);
    // With wolf 1 left out, wolf 0 at about 64 units beats wolf 2 at about 81.
    EXPECT_EQ(hud().arrowTarget(), &wolf(0).gameObject());
}

TEST_F(HerdingTest, WhileEveryWolfLeftIsRunningTheArrowStaysAndTheDistanceReads1000) {
    launch(8);
    h.step();
    teleport({100, 0.5f, 150});
    for (int i = 0; i < 5; ++i)
        wolf(i).isAlmostOut = true;
    run(1.5f);
    EXPECT_EQ(hud().arrowTarget(), &wolf(0).gameObject());
    // With no wolf standing there is nothing to measure, and the distance of 1000 is shown as 1000
    // / 1.8, about 555.6.
    EXPECT_FLOAT_EQ(Config::currentScore2, 1000 / 1.8f);
}

struct TimeCase {
    float seconds;
    int hurt;
    int stars;
    const char* score;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.seconds << " s, " << c.hurt << " hurt";
}

class HerdingRatingTest : public HerdingTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(HerdingRatingTest, TheLastWolfGoneRatesTheTimeAndAnyHurtAndWins3Point5SecondsLater) {
    const TimeCase& c = GetParam();
    launch(8);
    h.step();
    throttle();
    for (int i = 0; i < c.hurt; ++i)
        herd().TouchObject();
    // No frame runs between setting the clock and the last departure, so exactly these seconds are
    // rated.
    herd().mytime = c.seconds;
    lastLeaves();
    EXPECT_TRUE(herd().isFinished);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    // The distance display is set to -1 once there is no wolf left to point at.
    EXPECT_EQ(Config::currentScore2, -1);
    EXPECT_EQ(drawn("好的 !! 狼一家已经离开了"), (Color{0, 0.88f, 0, 1}));
    EXPECT_FALSE(hud().arrowWanted());
    run(3.4f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // Brings the wait to about 3.6 seconds, past the 3.5 after which the mission is won.
    run(0.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winScore, c.score) << "the time stops at the last wolf";
}

// Time is compared in tenths: 50.04 reads 50.0 and still meets the limit of 50, while 50.1 misses
// it. Past the limit the result is one star, hurt or not; within it, one hurt wolf costs the third
// star.
INSTANTIATE_TEST_SUITE_P(
    Mission8, HerdingRatingTest,
    testing::Values(TimeCase{49.9f, 0, 3, "49.9"}, TimeCase{49.9f, 1, 2, "49.9"},
                    TimeCase{50.0f, 0, 3, "50.0"}, TimeCase{50.04f, 0, 3, "50.0"},
                    TimeCase{50.1f, 0, 1, "50.1"}, TimeCase{50.1f, 2, 1, "50.1"}));

TEST_F(HerdingTest, AHurtWolfShowsInRedCountsAsHurtAndAsGone) {
    launch(8);
    h.step();
    throttle();
    // 40 units is outside the wolf's reach, so it is still standing when the collision comes.
    carNear(3, 40);
    // Hands the wolf a collision built on the spot with the car as the other object, so no real
    // crash has to be driven.
    wolf(3).onCollisionEnter([&] {
        Collision c;
        c.gameObject = &car();
        return c;
    }());
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_EQ(herd().nbWolfFind, 1);
    EXPECT_TRUE(drawn("找到并吓走5只狼 : 1 / 5"));
    // A direct touch adds to the hurt count alone, taking it to 2, and brings up the red message.
    herd().TouchObject();
    EXPECT_EQ(drawn("你伤害了一只狼 !"), (Color{0.88f, 0, 0, 1}));
    EXPECT_EQ(Config::currentScore, 2);
}

TEST_F(HerdingTest, SheepAreBroughtBackAndRatedByTheAnimalsHurt) {
    launch(8);
    // Changed after the launch but before the next frame, so the objective text already speaks of
    // sheep. The value 2 selects them.
    Config::currentMISSION->opt1 = 2;
    h.step();
    EXPECT_TRUE(drawn("找到并带回5只羊 : 0 / 5"));
    throttle();
    herd().TouchObject();
    EXPECT_TRUE(drawn("你伤害了一只羊 !"));
    herd().mytime = 400;  // time does not rate sheep
    lastLeaves();
    EXPECT_TRUE(drawn("好的 !! 羊在农场里"));
    // Mission 8's thresholds: three stars for none hurt (star3 0), two up to 50.
    EXPECT_EQ(Config::winNbStar, 2);
    // The score is the number of animals hurt, not the 400 seconds on the clock.
    EXPECT_EQ(Config::winScore, "1");
}

TEST_F(HerdingTest, SheepOfAnyOtherOptionAreRatedTheSameWay) {
    launch(8);
    Config::currentMISSION->opt1 = 3;
    h.step();
    throttle();
    // One second would show as "1.0" if time were rated; the expected "0" is the hurt count.
    herd().mytime = 1;
    lastLeaves();
    EXPECT_EQ(Config::winNbStar, 3);
    EXPECT_EQ(Config::winScore, "0");
}

TEST_F(HerdingTest, TheCallsStopForTheRestOfTheMissionIfTheGameIsPausedWhenOneIsDue) {
    launch(8);
    h.step();
    EXPECT_TRUE(herd().isInvoking("PlayWolf"));
    RunState::setForTests(Step::Pause);
    // Long enough for a call to come due while paused. That call does not schedule another, which
    // ends the chain.
    run(2.1f);
    EXPECT_FALSE(herd().isInvoking("PlayWolf"));
    RunState::setForTests(Step::InGameButNotReady);
    // Back in play, twelve more seconds must not revive it, since nothing starts the chain a
    // second time.
    run(12);
    EXPECT_FALSE(herd().isInvoking("PlayWolf"));
}

TEST_F(HerdingTest, AHerdingWithoutAnimalsIsWonAtTheFirstThrottleWithOneLogLine) {
    // Registers an empty herd under the id that SetUp already used; the launch has to pick up this
    // later one.
    registerHerding(8, 0);
    launch(8);
    h.step();
    // The herding counts as finished before the player has moved, but the win appears only after
    // the throttle and one more frame.
    EXPECT_TRUE(herd().isFinished);
    EXPECT_EQ(logged("herding without animals"), 1);
    throttle();
    h.step();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
}

}  // namespace
}  // namespace hv::test
