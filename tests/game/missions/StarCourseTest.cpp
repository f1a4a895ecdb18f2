/*
 * Runs one set of tests over two kinds of star course, which differ in their controller and star
 * components and in the objective text. The fixture registers a template for the kind under test,
 * launches it and gives the first throttle, so each parameterised test begins in the normal game
 * step. Picking up stars raises Config::currentScore, and reaching the goal turns that count into
 * a rating and a win. A separate test at the end covers the part of the course that ParcoursMain
 * switches on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/ParcoursMain.h"
#include "game/missions/ParcoursStar.h"
#include "game/missions/ParkingMain.h"
#include "game/missions/ParkingStar.h"
#include "game/missions/StartMission.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

/// The two stars of the test courses, on the way from marker A's start to the goal.
const Vector3 kStars[] = {{course::kX, 0.8f, 120}, {course::kX + 30, 0.8f, 150}};

// Serves as the test parameter and picks which pair of controller and star components the template
// gets.
enum class Kind { Parcours, Parking };

/// A star course of either kind: the controller, its two stars and the live goal.
void registerStarCourse(int id, Kind kind) {
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, kind] {
            GameObject* r = course::root(id);
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<AudioSource>()->playOnAwake = false;
            // Both controllers can be reached as StarCourse and both stars as CourseStar, which is
            // how the tests handle either kind with the same code.
            if (kind == Kind::Parcours)
                mission->addComponent<game::ParcoursMain>();
            else
                mission->addComponent<game::ParkingMain>();
            for (const Vector3& at : kStars) {
                GameObject* s = createObject("Star", &mission->transform());
                s->transform().setPosition(at);
                // A radius of 1.5 is small against the 20 units pickUp() moves away, so the car
                // leaves the trigger every time.
                s->addComponent<SphereCollider>(1.5f)->setIsTrigger(true);
                if (kind == Kind::Parcours)
                    s->addComponent<game::ParcoursStar>();
                else
                    s->addComponent<game::ParkingStar>();
            }
            course::goal(&r->transform(), true);
            return r;
        });
}

class StarCourseTest : public MissionWorldTest, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        registerStarCourse(18, GetParam());
        // Marker A holds mission 18 (the obstacle course: three stars for 2, two for 1).
        build(markerAWorld(18));
        h.step();
        manager().PreLaunchMission(&marker(0));
        // No catalogue mission is a parking mission: this one plays as one.
        if (GetParam() == Kind::Parking) Config::currentMISSION->Type = Config::typeParking;
        run(1.6f);
        manager().onClickLaunchMission();
        h.step();
        car().getComponent<game::PlayerMove>()->Forward(1);
    }
    // The second teleport takes the car back out, so that calling this again for the same star is
    // a new entry.
    void pickUp(int star) {
        teleport(kStars[star]);
        teleport(kStars[star] + Vector3{-20, 0, 0});
    }
    void reachGoal() {
        teleport(course::kGoal);
        run(1.2f);
    }
    static game::CourseStar& star(int i) {
        // The argument true includes inactive objects. Stars switch themselves off when picked up,
        // and without it the index of the remaining ones would shift.
        return *GameObject::find("Mission")->getComponentsInChildren<game::CourseStar>(
            true)[static_cast<size_t>(i)];
    }
    static bool shown(const std::string& text) {
        for (const GuiText& t : GuiSystem::current()->texts())
            if (t.text == text) return true;
        return false;
    }
};

TEST_P(StarCourseTest, StartsAtNoStarsWithItsObjectiveAndTheCounterOutOfTwo) {
    ASSERT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(Config::winScore, "0");
    EXPECT_EQ(Config::currentScore, 0);
    EXPECT_EQ(Config::currentScore2, 0);
    EXPECT_TRUE(shown(GetParam() == Kind::Parcours ? "去停车位" : "关注你的朋友"));
    EXPECT_TRUE(shown("收集星星: 0 / 2"));
    pickUp(1);
    EXPECT_TRUE(shown("收集星星: 1 / 2"));
}

TEST_P(StarCourseTest, AStarVanishesAndCountsOnceHoweverOftenTheCarEnters) {
    pickUp(0);
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_FALSE(star(0).gameObject().activeSelf());
    pickUp(0);
    EXPECT_EQ(Config::currentScore, 1);
    // Both of the car's colliders entering in the same physics step: still one.
    const std::vector<Collider*> colliders = car().getComponentsInChildren<Collider>();
    ASSERT_GE(colliders.size(), 2u);
    // Calling the handler directly puts both entries in the same moment, before the physics could
    // react to the star being switched off. The star itself has to remember that it was taken.
    for (Collider* c : colliders)
        star(1).onTriggerEnter(*c);
    EXPECT_EQ(Config::currentScore, 2);
    EXPECT_TRUE(star(1).taken());
}

TEST_P(StarCourseTest, StarsCountInAnyStepEvenBeforeTheFirstThrottle) {
    // SetUp() has already given the throttle, so the step is put back to the one before it.
    RunState::setForTests(Step::InGameButNotReady);
    star(0).onTriggerEnter(*car().getComponentsInChildren<Collider>().front());
    EXPECT_EQ(Config::currentScore, 1);
}

struct RatingCase {
    int stars;
    int rating;
    const char* score;
};

TEST_P(StarCourseTest, TheGoalRatesTheStarsPickedUpAndWins) {
    const RatingCase cases[] = {{0, 1, "0"}, {1, 2, "1"}, {2, 3, "2"}};
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.stars);
        Config::currentScore = static_cast<float>(c.stars);
        // MissionOK() only works out rating and score from the current count, so it can be called
        // three times within one mission.
        GameObject::find("Mission")->getComponent<game::StarCourse>()->MissionOK();
        EXPECT_EQ(Config::winNbStar, c.rating);
        EXPECT_EQ(Config::winScore, c.score);
        EXPECT_EQ(Config::Step, Config::stepInGame) << "rating alone does not end the mission";
    }
    // The loop left the count at 2. It is cleared so that the real pickup brings it to 1, and the
    // rating of 2 below can only come from that.
    Config::currentScore = 0;
    pickUp(1);
    reachGoal();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "1");
}

TEST_P(StarCourseTest, ReachingTheGoalWithNoStarStillWinsWithOneStar) {
    // The goal has no minimum: no stars still means a win, with the lowest rating.
    reachGoal();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 1);
    EXPECT_EQ(Config::winScore, "0");
}

// The last argument names the test instances. GoogleTest allows only letters, digits and
// underscores there, and the names make a failing kind readable where an index would not.
INSTANTIATE_TEST_SUITE_P(Kinds, StarCourseTest, testing::Values(Kind::Parcours, Kind::Parking),
                         [](const auto& p) {
                             return p.param == Kind::Parcours ? "ObstacleCourse" : "Parking";
                         });

TEST(ParcoursMainTest, SwitchesOnItsPartOfTheCourseWhenCreated) {
    Harness h;
    GameObject* part = createObject("Part");
    part->setActive(false);
    GameObject* mission = createObject("Mission");
    // The mission is inactive while the component is added, so its start-up code waits until
    // ActiveThisone has been set and runs when the object is switched on.
    mission->setActive(false);
    mission->addComponent<game::ParcoursMain>()->ActiveThisone = part;
    mission->setActive(true);
    EXPECT_TRUE(part->activeSelf());
}

}  // namespace
}  // namespace hv::test
