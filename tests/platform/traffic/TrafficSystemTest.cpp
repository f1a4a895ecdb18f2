/*
 * Runs traffic over small hand-made lane networks and checks where the pooled cars end up. Each
 * test fills a network, whose lanes refer to each other by index, and hands it to start, which
 * finalizes it, sets up the system and runs one step. Cars then come from automatic spawning or,
 * where a test needs exact positions, from spawnAt. After some simulated seconds the test reads
 * lane, speed, pose and active state; a car off the road is an inactive object in the pool, not a
 * destroyed one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Api.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/traffic/TrafficTestCar.h"
#include "support/EngineFixture.h"

namespace {

using hv::Vector3;
using traffic::SignalState;
using traffic::TrafficDriver;
using traffic::TrafficLane;
using traffic::TrafficNetwork;
using traffic::TrafficSystem;

// Lays points evenly from one end to the other, about step apart: 100 long at step 4 gives 25
// spans and 26 points. A lane shorter than one step still gets both ends, which also keeps the
// division by n valid.
TrafficLane straight(Vector3 from, Vector3 to, float step = 4) {
    TrafficLane l;
    const float len = std::hypot(to.x - from.x, to.z - from.z);
    const int n = std::max(1, static_cast<int>(len / step));
    for (int i = 0; i <= n; ++i)
        l.points.push_back(Vector3::lerpUnclamped(from, to, static_cast<float>(i) / n));
    l.speedLimit = 12;
    return l;
}

/// Traffic over a hand-made network with a player object standing at `player`; physics steps
/// of 0.02 s, one per frame.
class TrafficSystemTest : public ::testing::Test {
protected:
    hv::test::Harness h{0.02f};
    hv::GameObject* player = nullptr;
    TrafficSystem* system = nullptr;

    void SetUp() override {
        hv::PhysicsWorld::install(h.engine());
        traffictest::registerTestCar(h.engine());
        player = hv::createObject("Player");
    }
    void TearDown() override { h.engine().world().clear(); }

    /// Starts the traffic; without `autoSpawn` only the cars the test places drive.
    TrafficSystem* start(TrafficNetwork net, Vector3 playerAt, int density, bool autoSpawn = true,
                         int pool = 6) {
        // finalize prunes broken links before the system sees the network. net is moved away
        // below, so tests reach the lanes through system->network.
        net.finalize();
        player->transform().setPosition(playerAt);
        hv::GameObject* holder = hv::createObject(TrafficSystem::kObjectName);
        system = holder->addComponent<TrafficSystem>();
        system->network = std::make_shared<TrafficNetwork>(std::move(net));
        system->carTemplates = {"test/car"};
        system->settings.poolSize = pool;
        system->settings.spawnMin = 40;
        system->settings.spawnMax = 400;
        system->settings.despawn = 600;
        system->settings.clearRadius = 12;
        system->settings.spawnsPerStep = autoSpawn ? 2 : 0;
        system->setDensity(density);
        // The pool exists once this step is done, so network, templates and settings are set
        // before it.
        h.step();
        return system;
    }
    int onRoad() const {
        int n = 0;
        for (int i = 0; i < system->poolCount(); ++i)
            if (system->car(i)->gameObject().activeSelf()) ++n;
        return n;
    }
};

TEST_F(TrafficSystemTest, TheWholePoolIsMadeAtStartAndNothingIsMadeInPlay) {
    TrafficNetwork net;
    net.lanes.push_back(straight({0, 0, 0}, {0, 0, 200}));
    start(std::move(net), {0, 0, -100}, 4);
    EXPECT_EQ(system->poolCount(), 6);
    // Counted after the pool is made: cars that run off the end must be reused, not created again.
    const size_t objects = h.engine().world().liveObjectCount();
    h.runFor(20);
    EXPECT_GT(system->stats().spawned, 4);  // cars run off the end and are placed again
    EXPECT_EQ(h.engine().world().liveObjectCount(), objects);
    for (int i = 0; i < system->poolCount(); ++i)
        EXPECT_EQ(system->car(i)->carNumber(), i);
}

TEST_F(TrafficSystemTest, DeadEndsTurnRoundWhereTheNetworkSaysAndDespawnWhereItDoesNot) {
    // Lane 0 runs north and turns round into lane 1 (south); lane 2 simply ends.
    TrafficNetwork net;
    net.lanes.push_back(straight({0, 0, 0}, {0, 0, 100}));
    net.lanes.push_back(straight({-3.5f, 0, 100}, {-3.5f, 0, 0}));
    TrafficLane turn;
    turn.points = {{0, 0, 100}, {0, 0, 104}, {-1.75f, 0, 106}, {-3.5f, 0, 104}, {-3.5f, 0, 100}};
    turn.connector = true;
    turn.next = {1};
    // The connector gets index 2 and the dead-end road index 3. The loop starts where lane 0 ends
    // and finishes where lane 1 starts.
    net.lanes.push_back(turn);
    net.lanes[0].next = {2};
    net.lanes.push_back(straight({50, 0, 0}, {50, 0, 60}));
    start(std::move(net), {20, 0, -200}, 6, false);
    // Both cars start 30 before the end of their lane, 2.5 s at the limit of 12, which leaves time
    // for the turn within 8 s.
    TrafficDriver* turning = system->spawnAt(0, 70);
    TrafficDriver* ending = system->spawnAt(3, 30);
    ASSERT_TRUE(turning && ending);
    const long recycledBefore = system->stats().recycled;
    h.runFor(8);
    EXPECT_FALSE(ending->gameObject().activeSelf());
    EXPECT_EQ(system->stats().recycled, recycledBefore + 1);
    EXPECT_TRUE(turning->gameObject().activeSelf());
    EXPECT_EQ(turning->lane(), 1);
    EXPECT_LT(turning->transform().forward().z, -0.9f);  // on its way back south
}

TEST_F(TrafficSystemTest, BrokenLanesAreDroppedAndDensityZeroLeavesTheRoadsEmpty) {
    TrafficNetwork net;
    TrafficLane dot;
    dot.points = {{0, 0, 0}};  // a road of one node
    dot.next = {5, -1};        // and successors that do not exist
    net.lanes.push_back(dot);
    net.lanes.push_back(straight({10, 0, 0}, {10, 0, 300}));
    // Lane 0 exists but has a single node, so the link to it must go as well as the link to the
    // missing lane 7. The broken lane keeps its index, or lane 1 would move.
    net.lanes[1].next = {0, 7};
    start(std::move(net), {10, 0, -100}, 0);
    EXPECT_TRUE(system->network->lanes[0].next.empty());
    EXPECT_TRUE(system->network->lanes[1].next.empty());
    EXPECT_EQ(system->spawnAt(0, 0), nullptr);
    h.runFor(5);
    EXPECT_EQ(onRoad(), 0);
    EXPECT_EQ(system->stats().spawned, 0);
    // Density can change in play: the road fills to exactly 3 cars and empties again within a
    // second at 0.
    system->setDensity(3);
    h.runFor(3);
    EXPECT_EQ(onRoad(), 3);
    system->setDensity(0);
    h.runFor(1);
    EXPECT_EQ(onRoad(), 0);
}

TEST_F(TrafficSystemTest, ACarPushedOffItsLineFindsItAgainAndALostOneIsTakenAway) {
    // The lane runs north along x = 0; the car is put at (x, 100) heading `yaw` degrees.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float x, yaw;
        bool kept;
    } cases[] = {
        {"pose no longer finite", nan, 0, false},
        {"far beside its lane", 20, 0, false},
        {"nudged aside", 3, 0, true},
        {"nudged aside, facing back", 3, 180, true},
        {"on its line, facing back", 0.3f, 180, true},
        {"across its lane, facing away", -4, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrafficNetwork net;
        // Long enough that no car runs off the end: from 100, 10 s at 12 reaches 220 of 400.
        net.lanes.push_back(straight({0, 0, 0}, {0, 0, 400}));
        start(std::move(net), {0, 0, -100}, 6, false);
        TrafficDriver* d = system->spawnAt(0, 100);
        ASSERT_TRUE(d);
        h.step();
        d->transform().setPosition({c.x, 0, 100});
        d->transform().setRotation(hv::Quaternion::euler(0, c.yaw, 0));
        h.runFor(10);
        EXPECT_EQ(d->gameObject().activeSelf(), c.kept);
        if (c.kept) {
            EXPECT_LT(std::fabs(d->transform().position().x), 0.5f);
            EXPECT_GT(d->transform().forward().z, 0.95f);
            // More than 110 after starting from 100 shows that the car drives on along the lane,
            // not just that it got back to it.
            EXPECT_GT(d->along(), 110);
        }
        h.engine().world().clear();
        // The clear removed the player too, and start needs one to place for the next case; it
        // also sets system anew.
        player = hv::createObject("Player");
    }
}

TEST_F(TrafficSystemTest, ARedSignalHoldsCarsAtTheLineAndGreenLetsThemGo) {
    TrafficNetwork net;
    net.lanes.push_back(straight({0, 0, 0}, {0, 0, 100}));
    net.lanes.push_back(straight({0, 0, 110}, {0, 0, 400}));
    TrafficLane across = straight({0, 0, 100}, {0, 0, 110}, 2);
    across.connector = true;
    across.junction = 0;
    across.next = {1};
    net.lanes.push_back(across);
    net.lanes[0].next = {2};
    net.lanes[0].signal = 1;
    net.lanes[0].junction = 0;
    net.lanes[0].approach = 0;
    net.junctionCount = 1;
    net.junctionCentres = {{0, 0, 105}};
    start(std::move(net), {30, 0, -150}, 6, false);
    SignalState light = SignalState::Red;
    // light is captured by reference, so assigning it below switches group 1 while the traffic
    // runs.
    system->signals = [&light](int group) { return group == 1 ? light : SignalState::Green; };
    TrafficDriver* first = system->spawnAt(0, 40);
    TrafficDriver* second = system->spawnAt(0, 15);
    ASSERT_TRUE(first && second);
    h.runFor(12);
    // The front bumper is half a length ahead of the car's position; it must stop within 4 of the
    // line at 100.
    const float front = first->transform().position().z + first->halfLength;
    EXPECT_LT(front, 100.0f);
    EXPECT_GT(front, 96.0f);
    EXPECT_LT(first->speed(), 0.05f);
    EXPECT_EQ(first->hold(), TrafficDriver::Hold::Signal);
    // The second car waits for the one ahead, not for the signal, and the gap below is measured
    // from bumper to bumper.
    EXPECT_EQ(second->hold(), TrafficDriver::Hold::Car);
    const float gap = first->transform().position().z - second->transform().position().z -
                      first->halfLength - second->halfLength;
    EXPECT_GE(gap, system->tuning.minGap - 0.3f);
    light = SignalState::Green;
    h.runFor(10);
    EXPECT_EQ(first->lane(), 1);
    EXPECT_EQ(second->lane(), 1);
}

TEST_F(TrafficSystemTest, TwoApproachesTakeTurnsAtAJunction) {
    // A west-to-east road and a south-to-north road cross at (0, 0, 0).
    TrafficNetwork net;
    net.lanes.push_back(straight({-150, 0, 0}, {-8, 0, 0}));  // 0: from the west
    net.lanes.push_back(straight({0, 0, -150}, {0, 0, -8}));  // 1: from the south
    net.lanes.push_back(straight({8, 0, 0}, {300, 0, 0}));    // 2: on to the east
    net.lanes.push_back(straight({0, 0, 8}, {0, 0, 300}));    // 3: on to the north
    TrafficLane we = straight({-8, 0, 0}, {8, 0, 0}, 2);
    we.connector = true;
    we.junction = 0;
    we.next = {2};
    TrafficLane sn = straight({0, 0, -8}, {0, 0, 8}, 2);
    sn.connector = true;
    sn.junction = 0;
    sn.next = {3};
    net.lanes.push_back(we);  // 4
    net.lanes.push_back(sn);  // 5
    net.lanes[0].next = {4};
    net.lanes[1].next = {5};
    // Both incoming lanes belong to junction 0 but are separate approaches, 0 and 1; connectors 4
    // and 5 cross inside it.
    net.lanes[0].junction = net.lanes[1].junction = 0;
    net.lanes[0].approach = 0;
    net.lanes[1].approach = 1;
    net.junctionCount = 1;
    net.junctionCentres = {{0, 0, 0}};
    start(std::move(net), {-200, 0, -200}, 6, false);
    // Two cars from each side reach the crossing at about the same time.
    system->spawnAt(0, 90);
    system->spawnAt(0, 70);
    // On each side the cars have 52 and 72 of 142 left, so neither side has a head start.
    system->spawnAt(1, 90);
    system->spawnAt(1, 70);
    int worst = 0, both = 0;
    // 1500 steps of 0.02 s are 30 s. both counts the steps with cars on the two crossing
    // connectors at once; worst keeps the highest number of cars past the junction at one moment.
    for (int step = 0; step < 1500; ++step) {
        h.step();
        bool inWe = false, inSn = false;
        for (int i = 0; i < system->poolCount(); ++i) {
            const TrafficDriver* d = system->car(i);
            if (!d->gameObject().activeSelf()) continue;
            inWe = inWe || d->lane() == 4;
            inSn = inSn || d->lane() == 5;
        }
        if (inWe && inSn) ++both;
        int past = 0;
        for (int i = 0; i < system->poolCount(); ++i)
            if (system->car(i)->lane() == 2 || system->car(i)->lane() == 3) ++past;
        worst = std::max(worst, past);
    }
    EXPECT_EQ(both, 0);
    EXPECT_EQ(worst, 4);  // and all four got through
}

}  // namespace
