/*
 * Launches missions with AI cars and checks the scene each one sets up, without driving it: paths
 * and checkpoints on the roads, starting gaps, and distances that fit the mission's own limits. A
 * test calls launch(id) for the root object, then reads the mission component from the object
 * named Mission and the numbers of the active mission from Config::currentMISSION. Paths are
 * linked lists of AIChecks, followed from a car's firstCheck through nextId, and
 * expectPathsOnTheRoads checks them for the race, the escorts and the chases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/MissionTemplateSuite.h"
#include "content/world/MarkerTable.h"
#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/ControlAI.h"
#include "game/core/Config.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DodgeMain.h"
#include "game/missions/FallBridge.h"
#include "game/missions/FollowCar.h"
#include "game/missions/NoescapeMain.h"
#include "game/missions/RaceCheckpoint.h"

namespace {

using game::AIMain;
using game::Config;
using hv::Vector3;

using worldtest::planar;

// The AI-car missions' templates.
class AiCarMissionTemplates : public worldtest::MissionTemplateSuite {
protected:
    /// Every goal of every AI car's path lies on a road, and the path is a chain that ends.
    static void expectPathsOnTheRoads(hv::GameObject* root) {
        // The cap of 1000 groups keeps the walk finite: a path that links back to itself stops
        // there and fails the check below instead of hanging the test.
        for (AIMain* ai : all<AIMain>(root)) {
            int groups = 0;
            for (const game::AIChecks* g = ai->firstCheck.get(); g && groups < 1000;
                 g = g->nextId.get(), ++groups)
                EXPECT_LT(roads().distanceToRoad(g->getGoal(1, g->transform().position())), 0.5f)
                    << ai->gameObject().name << " group " << groups;
            // A path needs at least four groups; a car with no firstCheck counts 0 and fails here.
            EXPECT_GT(groups, 3) << ai->gameObject().name;
            EXPECT_LT(groups, 1000) << ai->gameObject().name << ": the path never ends";
            EXPECT_LT(roads().distanceToRoad(ai->transform().position()), 0.5f);
            EXPECT_TRUE(ai->gameObject().getComponent<hv::Rigidbody>()->isKinematic());
        }
    }
};

TEST_F(AiCarMissionTemplates, TheRaceLapsTheRingWithThreeRivalsBehindTheFinish) {
    hv::GameObject* root = launch(6);
    const auto* race = hv::GameObject::find("Mission")->getComponent<game::RaceCheckpoint>();
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->AIcars.size(), 3u);
    std::vector<const game::CheckWarn*> chain;
    // Collected in link order, so front() is the first checkpoint and back() serves as the finish;
    // the cap of 50 keeps the walk finite.
    for (const game::CheckWarn* c = race->firstCheck.get(); c && chain.size() < 50;
         c = c->nextCheck.get())
        chain.push_back(c);
    // An assertion that stops the test, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_GE(chain.size(), 8u);
    for (const game::CheckWarn* c : chain) {
        EXPECT_TRUE(c->StayActive);
        EXPECT_TRUE(roads().onRoad(c->transform().position()));
    }
    EXPECT_TRUE(chain.front()->isActive);
    // The finish is the start: the player's car and every rival set off just behind it.
    const Vector3 finish = chain.back()->transform().position();
    // The marker table counts from 0 and missions from 1, so mission 6 is entry 5.
    const auto& spot = content::world::markerTable()[5].SpawnStart;
    const Vector3 start{spot.x, 0, spot.z};
    EXPECT_LT(planar(finish, start), 80);
    for (const auto& ref : race->AIcars) {
        const Vector3 p = ref->transform().position();
        // With the start 30 from the finish, a rival must stand more than 10 and less than 31 away
        // from it.
        EXPECT_LT(planar(p, finish), planar(start, finish) + 1) << ref->gameObject().name;
        EXPECT_GT(planar(p, finish), 10) << ref->gameObject().name;
    }
    expectPathsOnTheRoads(root);
}

TEST_F(AiCarMissionTemplates, TheEscortsFollowALimousineThatMustNotBeTouched) {
    for (int id : {5, 17}) {
        hv::GameObject* root = launch(id);
        const auto* follow = hv::GameObject::find("Mission")->getComponent<game::FollowCar>();
        ASSERT_NE(follow, nullptr) << id;
        const hv::GameObject* limo = follow->aiCar.get();
        ASSERT_NE(limo, nullptr) << id;
        EXPECT_TRUE(limo->getComponent<AIMain>()->DontHit);
        // The limousine waits just ahead of the player's start, well inside the distance that
        // loses, which itself lies beyond the two-star gap.
        const auto& spot = content::world::markerTable()[static_cast<size_t>(id - 1)].SpawnStart;
        // The distance is divided by 1.5 before it is compared with star3: a limousine 15 ahead
        // counts as a gap of 10.
        const float gap = planar(limo->transform().position(), {spot.x, 0, spot.z}) / 1.5f;
        EXPECT_LT(gap, Config::currentMISSION->star3) << id;
        EXPECT_GT(follow->DistanceFailed, Config::currentMISSION->star2);
        expectPathsOnTheRoads(root);
        // Clears this mission before the next id is launched. The framework calls TearDown once
        // more after the test, so it has to stand repeated calls.
        TearDown();
    }
}

TEST_F(AiCarMissionTemplates, TheBridgeHasItsGoalPastTheWestEndAndFallVolumesBelowTheDeck) {
    hv::GameObject* root = launch(11);
    ASSERT_NE(hv::GameObject::find("Mission")->getComponent<game::DodgeMain>(), nullptr);
    const hv::GameObject* goal = hv::GameObject::find("EndMission");
    ASSERT_NE(goal, nullptr);
    const auto& edge = roads().edges()[static_cast<size_t>(roads().findEdge("West road"))];
    ASSERT_FALSE(edge.bridges.empty());
    const Vector3 westEnd =
        roads().pointAt(roads().findEdge("West road"), edge.bridges.front().end);
    // West is toward smaller x: if the deck ended at x = -200, the goal would have to lie below
    // -200 and within 40 of that end.
    EXPECT_LT(goal->transform().position().x, westEnd.x);
    EXPECT_LT(planar(goal->transform().position(), westEnd), 40);
    const auto falls = all<game::FallBridge>(root);
    ASSERT_GE(falls.size(), 4u);
    // Measured against the deck's west end: with that end at y = 10, a volume's origin must be
    // below 6.
    for (const game::FallBridge* f : falls)
        EXPECT_LT(f->transform().position().y, westEnd.y - 4);
    // The oncoming cars wait for the player, woken as the car nears them.
    const auto* control = hv::GameObject::find("Mission")->getComponent<game::ControlAI>();
    ASSERT_NE(control, nullptr);
    EXPECT_GE(control->allAI.size(), 5u);
    for (const auto& ref : control->allAI)
        EXPECT_GT(ref->waitBeginDist, 0) << ref->gameObject().name;
}

TEST_F(AiCarMissionTemplates, EachChaseHasThreeGangsterCarsOnDifferentWays) {
    for (int id : {12, 13}) {
        hv::GameObject* root = launch(id);
        ASSERT_NE(hv::GameObject::find("Mission")->getComponent<game::NoescapeMain>(), nullptr);
        const auto gang = all<AIMain>(root);
        // The expected number comes from the mission's opt2, so a change in the cars placed has to
        // go with a change there.
        ASSERT_EQ(static_cast<float>(gang.size()), Config::currentMISSION->opt2) << id;
        std::vector<Vector3> ends;
        for (AIMain* ai : gang) {
            EXPECT_TRUE(ai->canExplose);
            EXPECT_FALSE(ai->balloonExplode.empty());
            const game::AIChecks* g = ai->firstCheck.get();
            // Stops on the last group, the one without a nextId; g ends up null only if the car
            // had no firstCheck.
            while (g && g->nextId)
                g = g->nextId.get();
            ASSERT_NE(g, nullptr);
            ends.push_back(g->transform().position());
        }
        // Compares each pair once: three cars give (0,1), (0,2) and (1,2).
        for (size_t i = 0; i < ends.size(); ++i)
            for (size_t j = i + 1; j < ends.size(); ++j)
                EXPECT_GT(planar(ends[i], ends[j]), 150) << id << ": two gangsters end together";
        expectPathsOnTheRoads(root);
        TearDown();
    }
}

}  // namespace
