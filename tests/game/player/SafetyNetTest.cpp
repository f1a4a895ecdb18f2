/*
 * Checks SafetyNet, which looks at the player and at watched objects as frames run and deals with
 * those that leave the allowed space. The tests move kinematic cars to bad positions, step the
 * frames and compare poses, handler calls and the catch counters. They cover the three outcomes:
 * handing the object to a handler, putting it back, and removing it.
 */
#include "game/player/SafetyNet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using hv::Vector3;

// NaN compares false with every bound, so a plain range test may let it through; it needs cases of
// its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SafetyNetTest : public hv::test::EngineTest {
protected:
    // Allows x from 50 to 150, z from -50 to 50 and heights down to -10. The centre is off the
    // origin, so a check that ignores it fails. The respawn point lies inside, or a respawned
    // player would be lost again.
    SafetyNet* makeNet() {
        SafetyNet* n = hv::createObject("SafetyNet")->addComponent<SafetyNet>();
        n->floorY = -10;
        n->centre = {100, 0, 0};
        n->halfSize = 50;
        n->respawnPoint = {100, 5, 0};
        return n;
    }
    // Kinematic, so gravity does not move the car and its pose changes only when the test or the
    // net sets it.
    static hv::GameObject* car(const char* name, Vector3 at) {
        hv::GameObject* g = hv::createObject(name);
        g->transform().setPosition(at);
        g->addComponent<hv::Rigidbody>()->setIsKinematic(true);
        return g;
    }
};

TEST_F(SafetyNetTest, LostMeansBelowTheFloorOutsideTheSquareOrNotFinite) {
    const SafetyNet* n = makeNet();
    const hv::Quaternion q = hv::Quaternion::identity();
    const struct {
        Vector3 p;
        hv::Quaternion r;
        bool lost;
    } cases[] = {
        {{100, 0, 0}, q, false},
        {{100, -9.9f, 0}, q, false},
        {{100, -10.1f, 0}, q, true},
        {{149, 0, -49}, q, false},
        {{151, 0, 0}, q, true},
        {{100, 0, -51}, q, true},
        {{49, 0, 0}, q, true},
        {{kNaN, 0, 0}, q, true},
        {{100, 0, 0}, {kNaN, 0, 0, 1}, true},
        {{100, std::numeric_limits<float>::infinity(), 0}, q, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(n->isLost(c.p, c.r), c.lost) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST_F(SafetyNetTest, PlayerGoesToTheHandlerOrElseToTheScenesRespawnPoint) {
    SafetyNet* n = makeNet();
    // The player needs no watch call; the net finds it by itself.
    hv::GameObject* player = car("Player", {100, -500, 0});
    h.step();
    EXPECT_EQ(player->transform().position(), (Vector3{100, 5, 0}));
    EXPECT_EQ(n->playerCaught(), 1);

    int handled = 0;
    n->onPlayerLost = [&handled](hv::GameObject& g) {
        ++handled;
        g.transform().setPosition({120, 1, 10});
    };
    player->transform().setPosition({kNaN, 0, 0});
    h.step(3);
    // The handler put the car back inside, so the two further frames do not count as new losses.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(player->transform().position(), (Vector3{120, 1, 10}));

    // A handler that leaves the car outside (no respawn point anywhere) cannot make it loop.
    n->onPlayerLost = [](hv::GameObject&) {};
    player->transform().setPosition({100, -500, 0});
    h.step(3);
    EXPECT_EQ(player->transform().position(), (Vector3{100, 5, 0}));
    // One catch for each of the three losses, though seven frames have run.
    EXPECT_EQ(n->playerCaught(), 3);
}

TEST_F(SafetyNetTest, WatchedCarsAreRecycledByTheirHandlerOrRemoved) {
    SafetyNet* n = makeNet();
    hv::GameObject* traffic = car("TrafficCar", {100, 0, 0});
    hv::GameObject* ai = car("AICar", {100, 0, 0});
    hv::GameObject* parked = car("Parked", {100, 0, 0});
    int recycled = 0;
    n->watch(*traffic, [&recycled](hv::GameObject& g) {
        ++recycled;
        g.transform().setPosition({110, 0, 0});
    });
    // Watched without a handler, so being lost means being removed from the scene.
    n->watch(*ai);
    n->watch(*parked);
    h.step(2);
    EXPECT_EQ(n->caught(), 0);

    traffic->transform().setPosition({100, -80, 0});
    ai->transform().setPosition({500, 0, 0});
    parked->setActive(false);  // pooled cars waiting below the world are left alone
    parked->transform().setPosition({100, -80, 0});
    h.step(2);
    EXPECT_EQ(recycled, 1);
    EXPECT_EQ(traffic->transform().position(), (Vector3{110, 0, 0}));
    EXPECT_EQ(hv::GameObject::find("AICar"), nullptr) << "finished";
    // The traffic car and the AI car; the inactive one is not counted.
    EXPECT_EQ(n->caught(), 2);
    traffic->transform().setPosition({100, -80, 0});
    h.step(2);
    EXPECT_EQ(recycled, 1) << "a caught car is watched again only when its handler asks";
}

TEST_F(SafetyNetTest, ABrokenPoseReachesNoHandlerAndAThingKeptInsideComesBackAndStaysWatched) {
    SafetyNet* n = makeNet();
    hv::GameObject* traffic = car("TrafficCar", {110, 0, 0});
    hv::GameObject* heli = car("Helicopter", {120, 0, 0});
    hv::GameObject* stray = car("Stray", {500, 0, 0});  // never inside
    Vector3 handedAt;
    int returned = 0, strays = 0;
    n->watch(*traffic, [&handedAt](hv::GameObject& g) { handedAt = g.transform().position(); });
    n->keepInside(*heli, [&returned](hv::GameObject&) { ++returned; });
    n->keepInside(*stray, [&strays](hv::GameObject&) { ++strays; });
    h.step(2);
    EXPECT_EQ(strays, 1);
    EXPECT_EQ(stray->transform().position(), (Vector3{500, 0, 0})) << "nowhere to put it back";

    // The two frames above recorded {110, 0, 0} as the last finite pose. It is restored before the
    // handler runs, so handlers never have to deal with NaN.
    traffic->transform().setPosition({kNaN, 0, 0});
    heli->transform().setPosition({120, -80, 0});
    h.step();
    EXPECT_EQ(handedAt, (Vector3{110, 0, 0})) << "the handler sees the last whole pose";
    EXPECT_EQ(heli->transform().position(), (Vector3{120, 0, 0}));
    EXPECT_EQ(returned, 1);
    // A frame at the new place moves the remembered pose along, so the next return goes to x = 125
    // and not to 120.
    heli->transform().setPosition({125, 0, 0});
    h.step();
    heli->transform().setPosition({125, 0, 400});
    h.step(2);
    EXPECT_EQ(returned, 2) << "still watched";
    EXPECT_EQ(heli->transform().position(), (Vector3{125, 0, 0}));
    EXPECT_EQ(strays, 1) << "a stray is handed over once";
    // One catch for the stray, one for the traffic car and two for the helicopter.
    EXPECT_EQ(n->caught(), 4);
}

}  // namespace
}  // namespace game
