/*
 * Tests two missions built with the course kit, a timed run to an accident scene and the clearing
 * of objects from a road, and then the component that keeps an object frozen until the player's
 * car touches it. The two mission fixtures launch their mission in SetUp(), so a test starts
 * before the first throttle and calls throttle() when it needs the normal game step. The car is
 * placed by position and velocity instead of being driven, which lets one frame decide a case, and
 * results are read from Config and the HUD.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/missions/BeginKine.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StartMission.h"
#include "game/player/CarPhysics.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::Config;

// --- Emergency run (mission 1: 40 s, three stars above 10 s left, two above 5 s) ---

class RescueTest : public MissionWorldTest {
protected:
    // The template is registered first because the launch looks it up by mission id. The last step
    // lets the controller run once, so the limit and the objective are in place when a test
    // begins.
    void SetUp() override {
        MissionWorldTest::SetUp();
        course::registerRescue(1);
        build(threeMarkerWorld());
        h.step();
        car().addComponent<game::CarPhysics>();
        manager().PreLaunchMission(&marker(2));  // marker C: mission 1
        run(1.6f);
        manager().onClickLaunchMission();
        h.step();
    }
    game::RescueMain& rescue() {
        return *GameObject::find("Mission")->getComponent<game::RescueMain>();
    }
    // The clock stands still until this call, so tests about time left or arrival have to make it
    // first.
    void throttle() {
        car().getComponent<game::PlayerMove>()->Forward(1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    /// The car `ahead` units short of the scene (south of it, facing north) moving forward at
    /// `speed`.
    void carAt(float ahead, float speed) {
        car().transform().setPosition(course::kScene - Vector3{0, 0, ahead});
        car().getComponent<Rigidbody>()->setVelocity({0, 0, speed});
    }
    /// One frame that starts with `left` seconds on the clock.
    void frameWith(float left) {
        // The controller takes one frame off the clock before it rates the run, so that frame is
        // added here: for 10 s left at 60 frames a second the clock is set to about 10.017.
        rescue().mytime = left + h.frameSeconds();
        h.step();
    }
};

// Only the first text that matches is judged, so a white copy behind one of another colour does
// not count as shown.
bool objectiveShown(const std::string& text) {
    for (const GuiText& t : GuiSystem::current()->texts())
        if (t.text == text) return t.color == Color::white();
    return false;
}

TEST_F(RescueTest, TheClockStartsAtTheLimitAndRunsFromTheFirstThrottle) {
    EXPECT_EQ(Config::winScore, "40.0");
    EXPECT_TRUE(objectiveShown("前往车祸地点\n快一点!!"));
    run(1);
    // An exact comparison is right here, because nothing may be taken off the clock before the
    // throttle.
    EXPECT_EQ(rescue().mytime, 40);
    throttle();
    // The car must be kept outside the 30-unit arrival range, since standing inside it would win
    // the mission and end the countdown.
    carAt(200, 0);
    run(2);
    EXPECT_NEAR(rescue().mytime, 38, 0.05f);
    EXPECT_EQ(Config::winScore, game::HudFormat::fixed(rescue().mytime, 1));
}

struct TimeLeftCase {
    float left;
    int stars;
    const char* score;
};

void PrintTo(const TimeLeftCase& c, std::ostream* os) {
    *os << c.left << " s left";
}

class RescueRatingTest : public RescueTest, public testing::WithParamInterface<TimeLeftCase> {};

TEST_P(RescueRatingTest, TheTimeLeftAsShownRatesTheRunStrictly) {
    const TimeLeftCase& c = GetParam();
    throttle();
    // 20 units away at rest meets both arrival conditions, so the next frame ends the run with the
    // time the case asks for.
    carAt(20, 0);
    frameWith(c.left);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_TRUE(rescue().isFinnished);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
}

// The limits are strict: exactly 10 s earns two stars and 10.1 s three. Rating uses the time
// rounded to tenths, so 10.04 counts as 10 and also earns two. A whole number is shown without a
// decimal.
INSTANTIATE_TEST_SUITE_P(Mission1, RescueRatingTest,
                         testing::Values(TimeLeftCase{10.0f, 2, "10"},
                                         TimeLeftCase{10.1f, 3, "10.1"}, TimeLeftCase{5.0f, 1, "5"},
                                         TimeLeftCase{5.1f, 2, "5.1"},
                                         TimeLeftCase{10.04f, 2, "10"},
                                         TimeLeftCase{33.3f, 3, "33.3"}));

struct ArrivalCase {
    float distance;
    float speed;
    bool arrives;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.distance << " units at " << c.speed;
}

class RescueArrivalTest : public RescueTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(RescueArrivalTest, ArrivalNeedsTheCarWithin30UnitsAndSlowerThan10) {
    const ArrivalCase& c = GetParam();
    throttle();
    carAt(c.distance, c.speed);
    h.step();
    // Both conditions are judged in a single frame, before the car can move noticeably from where
    // it was put.
    EXPECT_EQ(rescue().isFinnished, c.arrives);
    EXPECT_EQ(Config::Step, c.arrives ? Config::stepWinMission : Config::stepInGame);
}

// The pairs sit closely on either side of each limit, 29 and 31 units, 9.5 and 10.5 in speed. The
// negative speeds show that the amount counts and not the sign: -5 is slow enough, -15 is not.
INSTANTIATE_TEST_SUITE_P(Arrival, RescueArrivalTest,
                         testing::Values(ArrivalCase{29, 9, true}, ArrivalCase{29, 10.5f, false},
                                         ArrivalCase{29, 9.5f, true}, ArrivalCase{31, 0, false},
                                         // Reversing fast past the scene is not stopping there.
                                         ArrivalCase{10, -15, false}, ArrivalCase{10, -5, true}));

TEST_F(RescueTest, TheHudDistanceIsInDisplayMetresRoundedHalfToEven) {
    throttle();
    struct Case {
        float distance;
        float metres;
    };
    // 31.5 / 1.8 = 17.5 goes up to 18, 40.5 / 1.8 = 22.5 down to 22.
    for (const Case& c : {Case{45, 25}, Case{31.5f, 18}, Case{40.5f, 22}, Case{180, 100}}) {
        carAt(c.distance, 0);
        h.step();
        EXPECT_EQ(Config::currentScore, c.metres) << c.distance;
    }
}

TEST_F(RescueTest, RunningOutOfTimeLosesEvenWhenStoppingAtTheSceneInThatFrame) {
    throttle();
    carAt(10, 0);
    // Half a frame is left, so the clock runs out during the next step, while the car also meets
    // the arrival conditions. The clock has to be judged first for the loss to win.
    rescue().mytime = h.frameSeconds() / 2;
    h.step();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(rescue().isFinnished) << "decided, by the clock";
    // The clock stops at exactly zero and does not keep the negative remainder of the frame.
    EXPECT_EQ(rescue().mytime, 0);
    const game::Write& hud = *GameObject::find("Main Camera")->getComponent<game::Write>();
    EXPECT_TRUE(hud.hasFailedExplication);
    EXPECT_EQ(hud.failedExplication, "太晚了...");
    // Nothing more happens once lost.
    run(1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(rescue().mytime, 0);
}

// --- Clearing the road (mission 25: three stars for 9 objects, two for 7 or more) ---

class DemolitionTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        course::registerDemolition(25, "fx/BalloonExplode");
        TestWorldSpec spec;
        // This world has only one marker, hence marker(0) in the launch below.
        spec.markers = {{25, {300, 0, 0}, {300, 0.5f, 40}, {300, 0.5f, -40}}};
        build(spec);
        h.step();
        manager().PreLaunchMission(&marker(0));
        run(1.6f);
        manager().onClickLaunchMission();
        h.step();
    }
    void throttle() {
        car().getComponent<game::PlayerMove>()->Forward(1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    // 60 units to the side of the course, so the next teleport to an object is a fresh entry and
    // not a stay inside it.
    void away() { teleport({course::kX - 60, 0.8f, 100}); }
    void hit(int i) {
        teleport(course::demolitionObject(i));
        away();
    }
    // Destroyed objects can still be in the world's list, so they are skipped; otherwise a balloon
    // that is already gone would be counted.
    static int balloons() {
        int n = 0;
        for (const auto& o : Engine::get().world().objects())
            if (!o->isDestroyed() && o->name == "BalloonExplode") ++n;
        return n;
    }
};

TEST_F(DemolitionTest, AnObjectCountsOnceWithItsBalloonAlsoBeforeTheFirstThrottle) {
    EXPECT_TRUE(objectiveShown("清除道路：清除道路上的所有物体！"));
    EXPECT_EQ(Config::currentScore, 0);
    hit(0);  // step 5: objects count in any step
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_EQ(balloons(), 1);
    throttle();
    // The object was already counted before the throttle, so neither repeat may raise the score or
    // add a balloon.
    hit(0);
    hit(0);
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_EQ(balloons(), 1);
    hit(1);
    EXPECT_EQ(Config::currentScore, 2);
    EXPECT_EQ(balloons(), 2);
}

TEST_F(DemolitionTest, TheBalloonBurstsOneUnitAboveTheObject) {
    hit(3);
    const GameObject* balloon = nullptr;
    for (const auto& o : Engine::get().world().objects())
        if (!o->isDestroyed() && o->name == "BalloonExplode") balloon = o.get();
    ASSERT_NE(balloon, nullptr);
    const Vector3 above = course::demolitionObject(3) + Vector3{0, 1, 0};
    EXPECT_EQ(balloon->transform().position(), above);
}

class DemolitionRatingTest : public DemolitionTest, public testing::WithParamInterface<int> {};

TEST_P(DemolitionRatingTest, TheGoalRatesTheObjectsCleared) {
    const int cleared = GetParam();
    throttle();
    // Clears objects 0 to cleared - 1, each a different one, since hitting the same one again
    // would not count.
    for (int i = 0; i < cleared; ++i)
        hit(i);
    teleport(course::kGoal);
    run(1);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, cleared >= 9 ? 3 : cleared >= 7 ? 2 : 1);
    EXPECT_EQ(Config::winScore, std::to_string(cleared));
}

// The values surround both limits: 9 earns three stars, 8 and 7 two, 6 one. With 0 the goal still
// wins, with one star.
INSTANTIATE_TEST_SUITE_P(Mission25, DemolitionRatingTest, testing::Values(9, 8, 7, 6, 0));

// --- Frozen objects ---

class BeginKineTest : public GameTest {};

TEST_F(BeginKineTest, AFrozenObjectFallsOnlyOnceThePlayersCarTouchesIt) {
    Rigidbody* crate = nullptr;
    GameObject* other = nullptr;
    GameObject* car = nullptr;
    {
        World::BuildScope scope(world());
        GameObject* c = createObject("Crate");
        c->transform().setPosition({0, 5, 0});
        crate = c->addComponent<Rigidbody>();
        // A kinematic body ignores gravity and collisions, so the crate hangs at height 5 until
        // something clears this flag.
        crate->setIsKinematic(true);
        c->addComponent<BoxCollider>(Vector3{1, 1, 1});
        c->addComponent<game::BeginKine>();
        // Both bodies are built alike and differ only in name and layer. Gravity is off so that
        // they stay level with the crate.
        auto body = [](const char* name, int layer, const Vector3& at) {
            GameObject* g = createObject(name);
            g->setLayer(layer);
            g->transform().setPosition(at);
            g->addComponent<Rigidbody>()->setUseGravity(false);
            g->addComponent<BoxCollider>(Vector3{1, 1, 1});
            return g;
        };
        other = body("Traffic", 0, {10, 5, 0});
        car = body("Player", 8, {-10, 5, 0});
    }
    h.runFor(0.2f);
    // With boxes one unit wide, centres 0.5 apart overlap by half a unit, which is a certain
    // touch. The car is later put equally deep on the other side.
    other->transform().setPosition({0.5f, 5, 0});
    h.runFor(0.1f);
    EXPECT_TRUE(crate->isKinematic()) << "only the player's car frees it";
    other->transform().setPosition({10, 5, 0});
    car->transform().setPosition({-0.5f, 5, 0});
    h.runFor(0.1f);
    EXPECT_FALSE(crate->isKinematic());
    // Measured after the release, so only the fall that follows is compared. The car is then moved
    // away so that it cannot hold the crate up; half a second of ordinary gravity is a drop of
    // over one unit.
    const float y = crate->transform().position().y;
    car->transform().setPosition({-10, 5, 0});
    h.runFor(0.5f);
    EXPECT_LT(crate->transform().position().y, y - 0.5f) << "it falls under gravity";
}

}  // namespace
}  // namespace hv::test
