/*
 * Tests a mission in which the car has to stay close to a flying helicopter. registerChase
 * supplies a small course as the template of mission 3, and launch takes the car through marker,
 * loading dialog and first throttle until play has begun. From there the tests park the car at a
 * chosen gap or push the chase on to its next waypoint, then read score, stars and step from
 * Config. The gap is taken in world units, floored and divided by 1.5 to give metres. It counts
 * after three seconds and until the last scoring waypoint is passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AiMove.h"
#include "game/ai/AiPhysique.h"
#include "game/ai/AiPointToPointMove.h"
#include "game/ai/HeliRotate.h"
#include "game/ai/HeliScratch.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/Clignote.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/FollowMeCopter.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/ParcoursInit.h"
#include "game/missions/StartMission.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

/// Where the test helicopter hovers: 20 units ahead of marker A's start point, 15 up.
constexpr Vector3 kHeli{course::kX, 15, 80};
constexpr float kFailed = 60;  ///< display metres

/// The waypoints of a test course: where each one is and which follow it (by index).
struct TestWaypoint {
    Vector3 at;
    std::vector<int> next;
    bool lastScoring = false;
};

/// The chase template for mission 3: the helicopter "AI" at kHeli with its flight, autopilot and
/// chase components and its two rotors, the waypoints, and the disarmed goal.
void registerChase(int id, std::vector<TestWaypoint> course, bool hovering) {
    // The factory runs later, when the mission is launched, so it captures the course by value; a
    // reference to the parameter would dangle by then.
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, course, hovering] {
            GameObject* r = course::root(id);
            createObject("Mission", &r->transform());
            GameObject* ai = createObject("AI", &r->transform());
            ai->transform().setPosition(kHeli);
            auto* body = ai->addComponent<Rigidbody>();
            body->setUseGravity(false);
            body->setConstraints(RigidbodyConstraints::FreezeRotation);
            // A kinematic body is not moved by forces or velocity, which holds the helicopter at
            // kHeli. Tests that need it to fly pass false.
            body->setIsKinematic(hovering);
            ai->addComponent<BoxCollider>(Vector3{2, 2, 5});
            ai->addComponent<AudioSource>()->playOnAwake = false;
            ai->addComponent<game::AiPhysique>();
            ai->addComponent<game::AiMove>();
            ai->addComponent<game::AiPointToPointMove>();
            auto* chase = ai->addComponent<game::FollowMeCopter>();
            chase->DistanceFailed = kFailed;
            chase->heliStop = std::make_shared<AudioClip>("landing", 22050, 1, 100);
            GameObject* model = createObject("AIModele", &ai->transform());
            createObject("ai_pale1", &model->transform())->addComponent<game::HeliRotateY>();
            createObject("ai_pale2", &model->transform())->addComponent<game::HeliRotateX>();
            std::vector<GameObject*> points;
            for (size_t i = 0; i < course.size(); ++i) {
                GameObject* p =
                    createObject("ParcoursPos" + std::to_string(i + 1), &r->transform());
                p->transform().setPosition(course[i].at);
                p->addComponent<game::ParcoursInit>()->isLastScoring = course[i].lastScoring;
                points.push_back(p);
            }
            // The links need a second pass because an index in `next` may name a waypoint further
            // down the list. Indexes count from 0 and object names from 1, so index 1 is
            // ParcoursPos2.
            for (size_t i = 0; i < course.size(); ++i)
                for (int n : course[i].next)
                    points[i]->getComponent<game::ParcoursInit>()->nextId.emplace_back(
                        points[static_cast<size_t>(n)]);
            course::goal(&r->transform(), false);
            return r;
        });
}

/// A course far away from the helicopter's start: it flies toward it and never gets there.
std::vector<TestWaypoint> farCourse() {
    // The first waypoint is 1920 units ahead of kHeli and is the last scoring one, so a single
    // passWaypoint call ends the scoring. The second has no successor.
    return {{{course::kX, 15, 2000}, {1}, true}, {{course::kX, 15, 2100}, {}}};
}

class ChaseTest : public MissionWorldTest {
protected:
    // Leaves the mission running with the step at stepInGame. The template has to be registered
    // before the launch asks for it, and the 1.6 seconds cover the pause before the loading
    // dialog.
    void launch(std::vector<TestWaypoint> course, bool hovering = true) {
        registerChase(3, std::move(course), hovering);
        // Marker A holds mission 3 (the first chase: 3 stars within 30 m, 2 within 45).
        build(markerAWorld(3));
        h.step();
        manager().PreLaunchMission(&marker(0));
        run(1.6f);
        manager().onClickLaunchMission();
        h.step();
        // A launch alone leaves the car waiting in stepInGameButNotReady; the first throttle
        // starts the play.
        car().getComponent<game::PlayerMove>()->Forward(1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    game::FollowMeCopter& chase() {
        return *GameObject::find("AI")->getComponent<game::FollowMeCopter>();
    }
    /// The car on the ground `units` south of the helicopter, at rest.
    void carBehind(float units) {
        // Without this the car would keep its speed after the move and the gap would drift. The
        // gap is measured from kHeli, so it is exact only while the helicopter hovers there.
        car().getComponent<Rigidbody>()->setVelocity({});
        teleport({kHeli.x, 0.8f, kHeli.z - units});
    }
    // Runs past the three seconds in which no gap counts. The car waits 20 units back, so the
    // largest gap so far becomes 20 / 1.5 = 13.33 m, well short of a loss.
    void pastGrace() {
        carBehind(20);
        run(3.2f);
    }
    static game::ParcoursInit& waypoint(int n) {
        return *GameObject::find("ParcoursPos" + std::to_string(n))
                    ->getComponent<game::ParcoursInit>();
    }
    static bool shown(const std::string& text) {
        for (const GuiText& t : GuiSystem::current()->texts())
            if (t.text == text) return true;
        return false;
    }
    static game::Write& hud() {
        return *GameObject::find("Main Camera")->getComponent<game::Write>();
    }
};

TEST_F(ChaseTest, ForItsFirstThreeSecondsNoGapCountsOrLoses) {
    launch(farCourse());
    // A score of -1 means that no gap has been measured yet, which the display shows as two
    // dashes.
    EXPECT_EQ(Config::currentScore, -1);
    EXPECT_TRUE(shown("试着跟着直升机 !"));
    EXPECT_TRUE(shown("行程 : -- 米"));
    carBehind(500);
    // At 500 units the gap is about 333 m, far beyond the 60 m limit, and still nothing is lost
    // after 2.5 seconds. The further 0.6 seconds cross the three-second mark, and the same gap
    // then loses.
    run(2.5f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(Config::currentScore, -1);
    EXPECT_EQ(Config::winScore, "0");
    run(0.6f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(hud().hasFailedExplication);
    EXPECT_EQ(hud().failedExplication, "你已经跑得远远的了...");
}

// One parked position of the car with the gap and the outcome it must give. Exactly 60 m is still
// allowed; the next whole unit, 91, is the first to lose.
struct GapCase {
    float units;   ///< planar distance, world units
    float metres;  ///< the gap it shows
    bool lost;
};

// GoogleTest finds this overload through the parameter's type and uses it to print the case in its
// messages.
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.units << " units";
}

class ChaseGapTest : public ChaseTest, public testing::WithParamInterface<GapCase> {};

TEST_P(ChaseGapTest, OnlyAGapBeyondTheFailingDistanceLoses) {
    const GapCase& c = GetParam();
    launch(farCourse());
    pastGrace();
    carBehind(c.units);
    EXPECT_FLOAT_EQ(chase().distance, c.metres);
    EXPECT_EQ(Config::Step, c.lost ? Config::stepFinFailed : Config::stepInGame);
    // The score keeps the largest gap, so in a run that goes on it cannot fall below the 13.33 m
    // left by pastGrace. For 45.5 units it is the larger of 30 and 13.33, hence 30.
    EXPECT_FLOAT_EQ(Config::currentScore, c.lost ? c.metres : std::max(c.metres, 13.333333f));
}

// The floor is taken in units before the division: 90.9 units are 60 m, 91 are 60.67 m.
INSTANTIATE_TEST_SUITE_P(Gaps, ChaseGapTest,
                         testing::Values(GapCase{90.9f, 60, false},
                                         GapCase{91.0f, 91.0f / 1.5f, true},
                                         GapCase{45.5f, 30, false},
                                         GapCase{200, 200 / 1.5f, true}));

// A largest gap with its stars and its text of one decimal. Both limits are inclusive: 45 units
// give 30 m and three stars, while 46 give 30.67 m and two. In the same way 68 units give 45.33 m
// and one star.
struct RatingCase {
    float largest;
    int stars;
    const char* score;
};

void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.largest << " m";
}

class ChaseRatingTest : public ChaseTest, public testing::WithParamInterface<RatingCase> {};

TEST_P(ChaseRatingTest, PassingTheLastScoringWaypointRatesTheLargestGap) {
    const RatingCase& c = GetParam();
    launch(farCourse());
    pastGrace();
    // Writing the maximum directly tests the rating apart from the driving, and allows values such
    // as 0 that pastGrace would already have exceeded.
    chase().maxDistance = c.largest;
    chase().passWaypoint();
    EXPECT_TRUE(chase().StopScoring);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    EXPECT_EQ(chase().currentPos.get(), &waypoint(2));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ChaseRatingTest,
                         testing::Values(RatingCase{30, 3, "30.0"},
                                         RatingCase{30.666666f, 2, "30.7"},
                                         RatingCase{45, 2, "45.0"},
                                         RatingCase{45.333333f, 1, "45.3"},
                                         RatingCase{0, 3, "0.0"}));

TEST_F(ChaseTest, AfterTheLastScoringWaypointTheScoreIsFrozenAndTheGoalIsLive) {
    launch(farCourse());
    pastGrace();
    carBehind(40);  // 26.67 m
    const float largest = Config::currentScore;
    EXPECT_NEAR(largest, 26.666666f, 1e-4f);
    EXPECT_FALSE(GameObject::find("EndMission")->getComponent<game::Clignote>()->isWarning);
    chase().passWaypoint();
    EXPECT_EQ(Config::winNbStar, 3);
    EXPECT_EQ(Config::winScore, "26.7");
    EXPECT_TRUE(GameObject::find("EndMission")->getComponent<game::Clignote>()->isWarning);
    run(0.1f);
    EXPECT_TRUE(shown("没有人能跑得过你!\n前往停车场"));
    EXPECT_TRUE(shown("总行程 : 26.7 米"));

    // Far away now: neither a loss nor a new score.
    carBehind(600);
    // The car is now 400 m behind, which would have lost the mission at once while the chase was
    // still scored.
    run(1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FLOAT_EQ(Config::currentScore, largest);
    EXPECT_EQ(Config::winScore, "26.7");
    teleport(course::kGoal);
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
}

// Counterpart of the test above: the same move to the goal and the same wait, but without passing
// the last scoring waypoint. It rules out a win only and leaves the actual step open.
TEST_F(ChaseTest, TheGoalIsNotLiveWhileTheChaseIsScored) {
    launch(farCourse());
    pastGrace();
    teleport(course::kGoal);
    run(1.2f);
    EXPECT_NE(Config::Step, Config::stepWinMission);
}

TEST_F(ChaseTest, AChoiceOfWaysIsDrawnEvenlyAndASingleWayNeverDraws) {
    launch({{{course::kX, 15, 2000}, {1, 2}},
            {{course::kX - 50, 15, 2100}, {3}},
            {{course::kX + 50, 15, 2100}, {3}},
            {{course::kX, 15, 2200}, {}}});
    int toLeft = 0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        chase().currentPos = &waypoint(1);
        chase().passWaypoint();
        const game::ParcoursInit* now = chase().currentPos.get();
        ASSERT_TRUE(now == &waypoint(2) || now == &waypoint(3));
        toLeft += now == &waypoint(2) ? 1 : 0;
    }
    // An even draw gives 200 of 400 with a standard deviation of 10. The band of 60 on either side
    // is six deviations wide, so a fair generator practically never leaves it.
    EXPECT_GT(toLeft, kDraws / 2 - 60);
    EXPECT_LT(toLeft, kDraws / 2 + 60);

    // This is a copy of the generator's state. Its next number equals the engine's next number
    // only if passWaypoint has drawn nothing in between.
    Random before = engine().random();
    chase().currentPos = &waypoint(2);
    chase().passWaypoint();
    EXPECT_EQ(chase().currentPos.get(), &waypoint(4));
    EXPECT_EQ(before.nextU32(), engine().random().nextU32()) << "no draw for a single way";
}

TEST_F(ChaseTest, ACourseOfOneWaypointWithoutALastScoringOneStillEndsAndRates) {
    // The helicopter starts on its only waypoint: reached in the first frame of play.
    launch({{kHeli, {}}}, false);
    pastGrace();
    EXPECT_TRUE(chase().isFinnished);
    EXPECT_TRUE(chase().StopScoring);
    EXPECT_EQ(Config::winNbStar, 3);
    // The course ended within the first three seconds, before any gap counted, so the largest gap
    // is 0 and earns three stars.
    EXPECT_EQ(Config::winScore, "0.0");
    const auto& lines = engine().log().lines();
    // Exactly one line is expected, so the message must not be repeated while the mission runs on.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("without a last scoring waypoint") !=
                                       std::string::npos;
                            }),
              1);
    GameObject* ai = GameObject::find("AI");
    // The body was launched non-kinematic, so the end of the course must have switched it to hold
    // the helicopter still.
    EXPECT_TRUE(ai->getComponent<Rigidbody>()->isKinematic());
    const AudioSource* sound = ai->getComponent<AudioSource>();
    EXPECT_EQ(sound->clip(), chase().heliStop);
    EXPECT_FALSE(sound->loop);
    EXPECT_FLOAT_EQ(sound->volume, 0.8f);
    // The rotors run down to their idle spin.
    run(8);
    EXPECT_NEAR(GameObject::find("ai_pale1")->getComponent<game::HeliRotateY>()->rotationSpeed, 20,
                1);
    EXPECT_NEAR(GameObject::find("ai_pale2")->getComponent<game::HeliRotateX>()->rotationSpeed, 20,
                1);
}

TEST_F(ChaseTest, TheHelicopterFliesItsCourseToTheEndOnceTheClockRuns) {
    // The car stays parked at z = 60. At `a` the gap is 80 units, or 53 m, which is still allowed.
    // At `b` it is about 126 units, or 84 m, and would lose, but scoring has ended at `a` by then.
    const Vector3 a{course::kX, 15, 140}, b{course::kX + 40, 12, 180};
    launch({{a, {1}, true}, {b, {}}}, false);
    carBehind(20);
    run(25);
    EXPECT_TRUE(chase().StopScoring);
    EXPECT_TRUE(chase().isFinnished);
    const Vector3 at = GameObject::find("AI")->transform().position();
    EXPECT_LT(Vector3::distance(at, b), 10) << "it came to rest at its last waypoint";
    EXPECT_EQ(GameObject::find("AI")->getComponent<AudioSource>()->clip(), chase().heliStop);
}

TEST_F(ChaseTest, TheSkidsScrapeOnTheCarAtMostOnceASecondWhileDriving) {
    launch(farCourse());
    GameObject* ai = GameObject::find("AI");
    auto* scratch = ai->addComponent<game::HeliScratch>();
    // The helicopter already has a source for its own sound. The scrape gets a second one, so that
    // isPlaying below tells about the scrape alone.
    auto* sound = ai->addComponent<AudioSource>();
    sound->setClip(std::make_shared<AudioClip>("scrape", 22050, 1, 2000));
    scratch->myAudio = sound;
    h.step();
    Collision touch;
    touch.gameObject = &car();
    run(1);
    scratch->onCollisionEnter(touch);
    EXPECT_TRUE(sound->isPlaying());
    // The sound is stopped by hand, so that if it plays after the next touch, that touch must have
    // started it.
    sound->stop();
    run(0.5f);
    scratch->onCollisionEnter(touch);
    EXPECT_FALSE(sound->isPlaying()) << "too soon";
    run(0.5f);
    RunState::setForTests(Step::InGameButNotReady);
    scratch->onCollisionEnter(touch);
    EXPECT_FALSE(sound->isPlaying()) << "not while the car waits";
    RunState::setForTests(Step::InGame);
    // No time passes between this touch and the refused one before it. That it sounds shows that a
    // refused touch does not restart the one-second wait.
    scratch->onCollisionEnter(touch);
    EXPECT_TRUE(sound->isPlaying());
}

}  // namespace
}  // namespace hv::test
