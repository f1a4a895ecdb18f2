/*
 * Drives AI cars along chains of goal groups in a small physics scene and checks how each run ends
 * and what the mission is told. A test builds groups and cars with the fixture's helpers, usually
 * moves RunState to Step::InGame to start the run, then steps the world and reads the car's flags,
 * its vehicle inputs and the counters on the shared watch. A car that merely stops sets isFinnish;
 * one that is wrecked or lost also sets inOUT and adds to outs. Steering, touches and the safety
 * net are covered by tables of cases, the rest by single scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ai/AIMoveToPoint.h"
#include "game/ai/AiCarTestKit.h"
#include "game/ai/ControlAI.h"
#include "game/core/RunState.h"
#include "game/player/SafetyNet.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::AIChecks;
using game::AIMain;
using game::Config;
using game::RunState;
using game::Step;

// --- Goal choice ---

using GoalChoiceTest = AiCarTest;

TEST_F(GoalChoiceTest, AGroupWithoutPointsGivesItsOwnPlaceAndAnEmptyOneTheOrigin) {
    AIChecks* lone = group({5, 0, 7});
    EXPECT_EQ(lone->getGoal(1, {}), (Vector3{5, 0, 7}));
    // Index 0 of allPos is the group's own place. With the list emptied there is nothing left to
    // choose, and the result is the origin, not the position passed in.
    lone->allPos.clear();
    EXPECT_EQ(lone->getGoal(0, {3, 0, 3}), Vector3{});
}

TEST_F(GoalChoiceTest, NearestModePicksTheClosestPointAndTiesKeepTheFirst) {
    AIChecks* g = group({0, 0, 0}, {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -4}});
    // Linked to a following group because the last group of a path draws at random even in mode 1.
    g->nextId = group({0, 0, 100});
    // The own place (index 0) never counts, even when it is the nearest.
    EXPECT_EQ(g->getGoal(1, {0, 0, 0}), (Vector3{0, 0, -4}));
    // The height of 50 adds the same to each point's distance, so it cannot change the choice:
    // {-10, 0, 0} is about 1.4 away on the ground, {0, 0, -4} about 10.3.
    EXPECT_EQ(g->getGoal(1, {-9, 50, 1}), (Vector3{-10, 0, 0}));
    // All three points lie 10 units from the origin, so the order of the list decides.
    AIChecks* ring = group({0, 0, 0}, {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}});
    ring->nextId = g;
    EXPECT_EQ(ring->getGoal(1, {0, 0, 0}), (Vector3{10, 0, 0}));
}

TEST_F(GoalChoiceTest, TheLastGroupAndRandomModeDrawEveryChildPointButNeverTheOwnPlace) {
    const std::vector<Vector3> points{{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}};
    AIChecks* last = group({0, 0, 0}, points);
    AIChecks* middle = group({0, 0, 0}, points);
    middle->nextId = last;
    for (auto [g, mode] : {std::pair{last, 1}, std::pair{middle, 0}, std::pair{middle, 2}}) {
        std::vector<int> seen(points.size(), 0);
        // An even draw gives each of the three points about 100 hits in 300, so the floor of 20
        // leaves wide room for chance. The position passed in is the first point itself, so a mode
        // that only took the nearest would leave the other two at zero.
        for (int i = 0; i < 300; ++i) {
            const Vector3 p = g->getGoal(mode, {10, 0, 0});
            const auto it = std::find(points.begin(), points.end(), p);
            ASSERT_NE(it, points.end()) << "mode " << mode;
            ++seen[static_cast<size_t>(it - points.begin())];
        }
        // Mode 1 in the last group still draws; mode 2 mixes draws with the nearest point.
        for (int n : seen)
            EXPECT_GT(n, 20) << "mode " << mode;
    }
}

// --- The driver ---

struct BearingCase {
    Vector3 goal;  // from a car at the origin facing north
    // The bearing divided by 45 and held within -1 to 1, negative to the left. The goal {-10, 0,
    // 17.3} lies 30 degrees left and gives -30 / 45; {-40, 0, 20} lies about 63 degrees left and
    // is held at -1.
    float steer;
    float brake;
    float motor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BearingCase.
void PrintTo(const BearingCase& c, std::ostream* os) {
    *os << "goal (" << c.goal.x << ", " << c.goal.z << ")";
}

class DriverTest : public AiCarTest, public testing::WithParamInterface<BearingCase> {};

TEST_P(DriverTest, SteersByTheBearingAndBrakesOnlyBeyond45Degrees) {
    const BearingCase& c = GetParam();
    AIMain* ai = car({0, 0, 0}, 0, northPath(80));
    h.step();
    auto* vehicle = ai->gameObject().getComponent<VehicleController>();
    auto* driver = ai->gameObject().getComponent<game::AIMoveToPoint>();
    // Cleared after the step, so that the case 9 units away shows a motor go() left alone and not
    // a value from normal driving.
    vehicle->motorInput = 0;
    // The returned distance is measured on the ground plane, from x and z.
    const float d = driver->go(c.goal);
    EXPECT_NEAR(d, std::hypot(c.goal.x, c.goal.z), 1e-3f);
    EXPECT_NEAR(vehicle->steerInput, c.steer, 1e-4f);
    EXPECT_FLOAT_EQ(vehicle->brakeInput, c.brake);
    EXPECT_FLOAT_EQ(vehicle->motorInput, c.motor);
}

INSTANTIATE_TEST_SUITE_P(
    Bearings, DriverTest,
    testing::Values(BearingCase{{0, 0, 50}, 0, 0, 1},
                    // Exactly 45 degrees: full lock, no brake.
                    BearingCase{{30, 0, 30}, 1, 0, 1}, BearingCase{{-40, 0, 20}, -1, 0.5f, 1},
                    BearingCase{{-10, 0, std::sqrt(3.0f) * 10}, -30.0f / 45, 0, 1},
                    BearingCase{{0, 0, -30}, 1, 0.5f, 1},
                    // Within 10 units the motor is left as it was.
                    BearingCase{{0, 0, 9}, 0, 0, 0}));

TEST_F(AiCarTest, StopBrakesAndTurnsTheWheelsToOneSide) {
    AIMain* ai = car({0, 0, 0}, 0, northPath(80));
    h.step();
    auto* vehicle = ai->gameObject().getComponent<VehicleController>();
    // Set to full first, so the zero below proves that Stop() cut the motor.
    vehicle->motorInput = 1;
    ai->gameObject().getComponent<game::AIMoveToPoint>()->Stop();
    EXPECT_EQ(vehicle->motorInput, 0);
    EXPECT_FLOAT_EQ(vehicle->brakeInput, 0.6f);
    // Only the size is checked, as the side the wheels turn to is left open.
    EXPECT_FLOAT_EQ(std::fabs(vehicle->steerInput), 0.6f);
}

// --- Waiting, driving, arriving ---

TEST_F(AiCarTest, ACarWaitingForThePlayerStandsKinematicInStep5AndDrivesFromStep1) {
    AIMain* waiting = car({0, 0, 0}, 0, northPath(200));
    content::AiCarSpec eager;
    eager.WaitPlayerStart = false;
    AIMain* early = car({20, 0, 0}, 0, northPath(200), eager);
    // The fixture starts the run in InGameButNotReady, so this second passes before the start:
    // only the car with WaitPlayerStart off may move.
    run(1);
    EXPECT_TRUE(body(*waiting).isKinematic());
    EXPECT_LT(waiting->transform().position().z, 0.1f);
    EXPECT_FALSE(body(*early).isKinematic());
    EXPECT_GT(early->transform().position().z, 2);
    RunState::setForTests(Step::InGame);
    run(1.5f);
    EXPECT_FALSE(body(*waiting).isKinematic());
    EXPECT_GT(waiting->Speed, 5);
}

TEST_F(AiCarTest, WaitBeginHoldsTheCarOnlyWhileTheClockRunsInStep1) {
    content::AiCarSpec spec;
    spec.waitBegin = 1.5f;
    AIMain* ai = car({0, 0, 0}, 0, northPath(200), spec);
    RunState::setForTests(Step::InGame);
    // Still inside the wait of 1.5 s. The next run brings the total to 2.5 s, which leaves about a
    // second of driving.
    run(1.3f);
    EXPECT_LT(ai->transform().position().z, 0.2f);
    run(1.2f);
    // The counter stops at the wait itself: after 2.5 s it reads 1.5, not 2.5.
    EXPECT_FLOAT_EQ(ai->countBegin, 1.5f);
    EXPECT_GT(ai->transform().position().z, 1);
}

TEST_F(AiCarTest, ARealCarDrivesItsPathOnTheVehicleControllerAndStopsAtTheEnd) {
    // A right turn: north, then east, the last group a spread of points.
    AIChecks* a = group({0, 0, 60});
    AIChecks* b = group({0, 0, 120});
    AIChecks* c = group({60, 0, 160});
    AIChecks* end = group({140, 0, 160}, {{140, 0, 156}, {140, 0, 164}});
    link({a, b, c, end});
    AIMain* ai = car({0, 0, 0}, 0, a);
    RunState::setForTests(Step::InGame);
    float top = 0;
    // At most 25 seconds of 60 steps each, so a car that never arrives fails the assertion below
    // instead of looping forever.
    for (int i = 0; i < 25 * 60 && !ai->isFinnish; ++i) {
        h.step();
        top = std::max(top, ai->Speed);
    }
    ASSERT_TRUE(ai->isFinnish);
    EXPECT_FALSE(ai->inOUT);
    EXPECT_EQ(watch_->escapes, 1);
    EXPECT_EQ(watch_->outs, 0);
    EXPECT_GT(top, 15);
    const Vector3 p = ai->transform().position();
    // Loose on purpose: the last goal is drawn from two points 8 units apart, and the car needs
    // room to brake.
    EXPECT_LT(std::hypot(p.x - 140, p.z - 160), 30);
    auto* vehicle = ai->gameObject().getComponent<VehicleController>();
    // Motor off and brake at 0.6 are the values Stop() leaves behind.
    EXPECT_EQ(vehicle->motorInput, 0);
    EXPECT_FLOAT_EQ(vehicle->brakeInput, 0.6f);
}

TEST_F(AiCarTest, SlowTimeAddsUpOverTheWholeRunAndWrecksTheCarPastFourSeconds) {
    AIMain* ai = car({0, 0, 0}, 0, northPath(400));
    RunState::setForTests(Step::InGame);
    h.step();
    // Held still twice, 2 s and then 2.1 s, with a good run between: never reset.
    body(*ai).setIsKinematic(true);
    run(2);
    body(*ai).setIsKinematic(false);
    run(2);
    EXPECT_GT(ai->Speed, 5);
    EXPECT_FALSE(ai->isFinnish);
    // Pulling away from rest may count as slow too, so the rest of the test is timed from the real
    // counter. With 2.2 s so far, the car is held 1.7 s more to reach 3.9, still under four, and
    // the last 0.3 s takes it to 4.2.
    const float slowSoFar = ai->countArreter;
    EXPECT_GT(slowSoFar, 1.9f);
    EXPECT_LT(slowSoFar, 2.4f);
    body(*ai).setIsKinematic(true);
    run(3.9f - slowSoFar);
    EXPECT_FALSE(ai->isFinnish);
    run(0.3f);
    EXPECT_TRUE(ai->isFinnish);
    EXPECT_TRUE(ai->inOUT);
    EXPECT_EQ(watch_->outs, 1);
}

TEST_F(AiCarTest, WaterWrecksTheCarAndReportsItOut) {
    {
        World::BuildScope scope(world());
        GameObject* water = createObject("River");
        water->transform().setPosition({0, 0, 50});
        // A trigger does not block the car, so the wreck must come from entering the layer and not
        // from a crash. The box spans z 45 to 55, which is why the car is expected to end near 45.
        water->addComponent<BoxCollider>(Vector3{30, 4, 10})->setIsTrigger(true);
        water->setLayer(4);
    }
    AIMain* ai = car({0, 0, 0}, 0, northPath(200));
    RunState::setForTests(Step::InGame);
    for (int i = 0; i < 10 * 60 && !ai->isFinnish; ++i)
        h.step();
    EXPECT_TRUE(ai->inOUT);
    EXPECT_EQ(watch_->outs, 1);
    EXPECT_NEAR(ai->transform().position().z, 45, 8);
}

TEST_F(AiCarTest, OnlyACarThatCanExplodeIsWreckedByLayer11) {
    std::vector<AIMain*> cars;
    for (bool canExplose : {false, true}) {
        const float x = canExplose ? 40.0f : -40.0f;
        GameObject* wall = createObject("Barrier");
        wall->transform().setPosition({x, 1, 20});
        // A solid box this time, standing at z 20 between the car and its goal at z 60, so both
        // cars run into their own barrier.
        wall->addComponent<BoxCollider>(Vector3{10, 2, 1});
        wall->setLayer(11);
        content::AiCarSpec spec;
        spec.canExplose = canExplose;
        cars.push_back(car({x, 0, 0}, 0, group({x, 0, 60}), spec));
    }
    RunState::setForTests(Step::InGame);
    run(3);
    EXPECT_FALSE(cars[0]->inOUT);
    EXPECT_FALSE(cars[0]->isFinnish);
    EXPECT_TRUE(cars[1]->inOUT);
    // One report for two cars: the one that cannot explode hit its barrier as well and told the
    // mission nothing.
    EXPECT_EQ(watch_->outs, 1);
}

struct TouchCase {
    int type;
    bool dontHit;
    // How many reports each watch should get; zero in both means the touch stays unreported.
    size_t dodge;
    int escort;
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << "type " << c.type << (c.dontHit ? " DontHit" : "");
}

class TouchTest : public AiCarTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, TouchingThePlayerReportsToTheDodgeOrTheEscortByMissionType) {
    const TouchCase& c = GetParam();
    mission(c.type);
    // The player's car waits across the path.
    player_->transform().setPosition({0, 0.7f, 25});
    content::AiCarSpec spec;
    spec.DontHit = c.dontHit;
    AIMain* ai = car({0, 0, 0}, 0, northPath(200), spec);
    RunState::setForTests(Step::InGame);
    run(4);
    // The run lasts four seconds, and a car resting against the player must still report just
    // once. The assertion also guards the index below.
    ASSERT_EQ(watch_->dodgeTouches.size(), c.dodge);
    if (c.dodge) {
        EXPECT_EQ(watch_->dodgeTouches[0], ai);
    }
    EXPECT_EQ(watch_->escortTouches, c.escort);
}

// The dodge mission reports without DontHit. The follow-me mission needs DontHit, and in the
// no-escape mission even that flag reports nothing.
INSTANTIATE_TEST_SUITE_P(Missions, TouchTest,
                         testing::Values(TouchCase{Config::typeDodge, false, 1, 0},
                                         TouchCase{Config::typeFollowMe, true, 0, 1},
                                         TouchCase{Config::typeFollowMe, false, 0, 0},
                                         TouchCase{Config::typeNoEscape, true, 0, 0}));

TEST_F(AiCarTest, LapsCountFromTheFirstCrossingOfTheFinish) {
    mission(Config::typeRace, 1);
    AIMain* ai = car({0, 0, 0}, 0, northPath(200));
    h.step();
    // Counting starts at -1 so that the first crossing, just after the start, opens lap zero
    // instead of completing one. A race of one lap therefore ends at the second crossing.
    EXPECT_EQ(ai->nbTour, -1);
    ai->passGoal();
    EXPECT_EQ(ai->nbTour, 0);
    EXPECT_FALSE(ai->isGoal);
    ai->passGoal();
    EXPECT_TRUE(ai->isGoal);
    mission(Config::typeRace, 3);
    AIMain* long_ = car({20, 0, 0}, 0, northPath(200));
    h.step();
    // With three laps the count goes 0, 1, 2, 3, so the goal is reached at the fourth crossing.
    for (int crossing = 1; crossing <= 4; ++crossing) {
        long_->passGoal();
        EXPECT_EQ(long_->isGoal, crossing == 4) << "crossing " << crossing;
    }
}

// --- Broken content and broken physics ---

TEST_F(AiCarTest, ACarWithoutAPathStaysPutWithOneLogLine) {
    const size_t before = engine().log().lines().size();
    AIMain* ai = car({0, 0, 0}, 0, nullptr);
    RunState::setForTests(Step::InGame);
    run(2);
    EXPECT_TRUE(ai->isFinnish);
    EXPECT_FALSE(ai->inOUT);
    EXPECT_LT(std::fabs(ai->transform().position().z), 0.2f);
    const auto& lines = engine().log().lines();
    // Exactly one new line after two seconds: the complaint must not repeat with each frame.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("no goal group"), std::string::npos);
}

TEST_F(AiCarTest, ACarWhosePathIsTakenApartStopsWithOneLogLine) {
    AIChecks* a = group({0, 0, 60});
    AIChecks* b = group({0, 0, 120});
    link({a, b});
    AIMain* ai = car({0, 0, 0}, 0, a);
    RunState::setForTests(Step::InGame);
    run(1);
    ASSERT_FALSE(ai->isFinnish);
    const size_t before = engine().log().lines().size();
    // The first group is removed while the car is on its way to it. The second still exists, but
    // the car stops rather than skipping ahead.
    destroy(&a->gameObject());
    run(1);
    EXPECT_TRUE(ai->isFinnish);
    EXPECT_FALSE(ai->inOUT);
    // Losing the path must not pass for an arrival, which would count as an escape.
    EXPECT_EQ(watch_->escapes, 0);
    const auto& lines = engine().log().lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("lost its goal group"), std::string::npos);
}

TEST_F(AiCarTest, ACarWithALostPoseLeavesTheMissionWithoutBreakingTheFrame) {
    AIMain* fallen = car({0, 0, 0}, 0, northPath(200));
    AIMain* broken = car({20, 0, 0}, 0, northPath(200));
    RunState::setForTests(Step::InGame);
    run(1);
    const Vector3 lastSeen = broken->transform().position();
    // This test adds no SafetyNet, so the car has to notice the fall by itself.
    fallen->transform().setPosition({0, -500, 0});
    broken->transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    run(1);
    for (AIMain* ai : {fallen, broken}) {
        EXPECT_TRUE(ai->isFinnish);
        EXPECT_TRUE(ai->inOUT);
        EXPECT_TRUE(body(*ai).isKinematic());
    }
    EXPECT_EQ(watch_->outs, 2);
    // Any comparison with NaN is false, so this also proves that the pose is finite again.
    EXPECT_LT(Vector3::distance(broken->transform().position(), lastSeen), 3);
}

// The scene's safety net decides where the world ends for AI cars too: its floor and square, not
// a depth of their own, and it keeps watching a car that has finished its run.
struct NetCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool finishedFirst;  // the car had stopped for good before it was pushed out
    Vector3 to;
};

std::ostream& operator<<(std::ostream& os, const NetCase& c) {
    return os << c.name;
}

class NetTest : public AiCarTest, public testing::WithParamInterface<NetCase> {};

TEST_P(NetTest, ACarOutsideTheNetIsFrozenAndADrivingOneLeavesTheMission) {
    const NetCase& c = GetParam();
    game::SafetyNet* net = nullptr;
    {
        World::BuildScope scope(world());
        net = createObject("SafetyNet")->addComponent<game::SafetyNet>();
        net->floorY = -20;
        // The fixture's ground reaches out to 400, so the case at x 380 still has ground below it
        // and is caught for leaving the square, not for falling.
        net->halfSize = 350;
    }
    AIMain* ai = car({0, 0, 0}, 0, northPath(300));
    RunState::setForTests(Step::InGame);
    run(1);
    ASSERT_FALSE(ai->isFinnish);
    // Ends the run without marking the car as out, so the later check on inOUT can tell the two
    // kinds of case apart.
    if (c.finishedFirst) ai->ForceFinnish();
    run(0.5f);
    const Vector3 seen = ai->transform().position();
    ai->transform().setPosition(c.to);
    // At this speed a body that was not frozen would drop 40 units or more in open air during the
    // two seconds, far past the tolerance of 1 below.
    body(*ai).setVelocity({0, -20, 0});
    run(2);
    EXPECT_TRUE(ai->isFinnish);
    EXPECT_EQ(ai->inOUT, !c.finishedFirst) << "only a car still driving is taken out";
    EXPECT_EQ(watch_->outs, c.finishedFirst ? 0 : 1);
    EXPECT_TRUE(body(*ai).isKinematic());
    // A car frozen outside the net stays outside it, yet it must be counted once and not again on
    // later steps.
    EXPECT_EQ(net->caught(), 1);
    const Vector3 p = ai->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The rows without a valid pose have NaN in x, so x alone picks the check: a finite place is
    // kept, a lost one goes back to where the car was.
    if (std::isfinite(c.to.x))
        EXPECT_LT(Vector3::distance(p, c.to), 1) << "frozen where it was caught, not falling";
    else
        EXPECT_LT(Vector3::distance(p, seen), 3) << "back where it was last seen whole";
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Cars, NetTest,
                         testing::Values(NetCase{"driving_below_the_floor", false, {0, -30, 60}},
                                         NetCase{"driving_off_the_square", false, {380, 0.5f, 60}},
                                         NetCase{"driving_nowhere", false, {kNaN, 0, 0}},
                                         NetCase{"finished_below_the_floor", true, {0, -30, 60}},
                                         NetCase{"finished_nowhere", true, {kNaN, kNaN, kNaN}}),
                         [](const testing::TestParamInfo<NetCase>& i) {
                             return std::string(i.param.name);
                         });

// --- Waking and removal ---

TEST_F(AiCarTest, ControlAIWakesCarsByManhattanDistanceAndRemovesThoseLeftBehind) {
    content::AiCarSpec spec;
    // Measured as the x and z differences added together. From the origin the car ahead is 0 + 200
    // away, so it sleeps at first.
    spec.waitBeginDist = 100;
    AIMain* ahead = car({0, 0, 200}, 180, northPath(40), spec);
    AIMain* far = car({300, 0, 200}, 180, northPath(40), spec);
    game::ControlAI* control = nullptr;
    {
        World::BuildScope scope(world());
        control = createObject("ControlAI")->addComponent<game::ControlAI>();
        control->allAI = {ahead, far};
    }
    player_->transform().setPosition({0, 0.7f, 0});
    RunState::setForTests(Step::InGame);
    h.step();
    EXPECT_FALSE(ahead->gameObject().activeSelf());
    // 60 + 50 = 110: not yet; 40 + 50 = 90: awake.
    player_->transform().setPosition({50, 0.7f, 140});
    h.step();
    // In a straight line the player is only about 78 units away here, so a plain distance test
    // would already have woken the car.
    EXPECT_FALSE(ahead->gameObject().activeSelf());
    player_->transform().setPosition({50, 0.7f, 160});
    h.step();
    EXPECT_TRUE(ahead->gameObject().activeSelf());
    // At 250 + 40 = 290 units the second car is still well out of range.
    EXPECT_FALSE(far->gameObject().activeSelf());
    // The player drives on past it, facing north: the car is behind.
    player_->transform().setPosition({0, 0.7f, 300});
    run(0.5f);
    EXPECT_GT(ahead->AnglePlayer, 120);
    // Brings the time behind the player to 4.8 s, just short of removal; the next 0.4 s passes
    // five seconds.
    run(4.3f);
    EXPECT_NE(GameObject::find("AiCar"), nullptr);
    run(0.4f);
    // The far car still exists but is asleep, and the search does not return it.
    EXPECT_EQ(GameObject::find("AiCar"), nullptr);
    // The removed car's entry stays in the list and reads as null, so the other car keeps its
    // index.
    EXPECT_EQ(control->allAI[0].get(), nullptr);
    EXPECT_NE(control->allAI[1].get(), nullptr);
}

}  // namespace
}  // namespace hv::test
