/*
 * Launches missions by id and checks that their layouts can be played: gates and goals on the
 * road, cones and grass out of the car's way, a beacon within reach of a road, obstacles ahead of
 * the goal. The tests share one path: launch a mission, fetch its objects by name or by component
 * type, then measure them against the road network. A test that runs several ids calls clear()
 * after each one, because the lookups by name take no mission root and could otherwise find an
 * object of the round before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/MissionTemplateSuite.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/Config.h"
#include "game/missions/Beacon.h"
#include "game/missions/BeaconRing.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/Clignote.h"
#include "game/missions/ConeTouched.h"
#include "game/missions/DemolitionCount.h"
#include "game/missions/DemolitionOne.h"
#include "game/missions/GrassTouched.h"
#include "game/missions/RescueMain.h"

namespace {

using game::Config;
using hv::Vector3;

/// Half the patrol car's width and half a cone's foot, with a little to spare: a car through
/// the middle of a slalom gate clears the cones by this.
constexpr float kConeClearance = 0.9f + 0.25f + 0.2f;

using worldtest::planar;

class FirstMissionTemplates : public worldtest::MissionTemplateSuite {};

TEST_F(FirstMissionTemplates, CheckpointCoursesRunOnTheRoadsWithTheirFirstGateLit) {
    for (int id : {4, 10, 16, 22}) {
        SCOPED_TRACE(id);
        hv::GameObject* root = launch(id);
        ASSERT_NE(root, nullptr);
        const game::CheckMain* main =
            hv::GameObject::find("Mission")->getComponent<game::CheckMain>();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isCheckpointMainMission);

        std::vector<const game::CheckWarn*> chain;
        // Follows nextCheck from the first gate. The limit of 100 ends the walk when a gate links
        // back to an earlier one; the count then no longer matches the number of gates under the
        // root, so a closed loop fails the comparison instead of hanging the test. A gate left out
        // of the chain fails it too, as the chain comes out short.
        for (const game::CheckWarn* c = main->firstCheck.get(); c && chain.size() < 100;
             c = c->nextCheck.get())
            chain.push_back(c);
        EXPECT_EQ(chain.size(), all<game::CheckWarn>(root).size()) << "one chain, every gate";
        EXPECT_GE(chain.size(), 5u);
        for (size_t i = 0; i < chain.size(); ++i) {
            // Both the component's own flag and the object's activity must be on for gate 0 and
            // off for the rest.
            EXPECT_EQ(chain[i]->isActive, i == 0);
            EXPECT_EQ(chain[i]->gameObject().activeSelf(), i == 0);
            EXPECT_EQ(roads().distanceToRoad(chain[i]->transform().position()), 0) << i;
            // Each gate stands between posts on the ground under a banner above its band.
            const hv::Transform* frame = chain[i]->transform().find("Frame");
            ASSERT_NE(frame, nullptr) << "gate " << i << " has no posts";
            const hv::Bounds posts =
                frame->gameObject().getComponent<hv::MeshFilter>()->mesh->bounds();
            const hv::Vector3 band = chain[i]->gameObject().getComponent<hv::BoxCollider>()->size();
            // The mesh bounds and the collider size are both in the gate's own axes, so x is the
            // width across the gate whichever way it faces.
            EXPECT_GT(posts.size().x, band.x) << i;
            EXPECT_NEAR(posts.min().y, 0, 0.01f) << i;
            EXPECT_GT(posts.max().y, band.y) << i;
        }
        const hv::GameObject* goal = hv::GameObject::find("EndMission");
        ASSERT_NE(goal, nullptr);
        EXPECT_FALSE(goal->getComponent<game::Clignote>()->isWarning) << "live only at the end";
        EXPECT_EQ(roads().distanceToRoad(goal->transform().position()), 0);

        // Slaloms: a cone on the road beside every narrow gate, never in a car's way through it.
        const auto cones = all<game::ConeTouched>(root);
        // Comparing two booleans checks both directions: courses 10 and 22 must have no cones, and
        // courses 4 and 16 must have some.
        EXPECT_EQ(cones.empty(), id == 10 || id == 22);
        for (const game::ConeTouched* cone : cones) {
            EXPECT_EQ(roads().distanceToRoad(cone->transform().position()), 0);
            // Every cone is measured against every narrow gate, not just the one it stands beside,
            // so a cone set for one gate cannot block the next. The distance runs from centre to
            // centre and must be at least 0.9 + 0.25 + 0.2 = 1.35 units.
            for (const game::CheckWarn* c : chain)
                if (c->gameObject().getComponent<hv::BoxCollider>()->size().x < 5) {
                    EXPECT_GE(planar(c->transform().position(), cone->transform().position()),
                              kConeClearance);
                }
        }
        // High-speed patrols: grass along the verges.
        const auto grass = all<game::GrassTouched>(root);
        EXPECT_EQ(grass.empty(), id == 4 || id == 16);
        // By the gates (away from the side roads' mouths) it lies wholly off the asphalt.
        for (const game::GrassTouched* g : grass)
            for (const game::CheckWarn* c : chain)
                if (planar(g->transform().position(), c->transform().position()) < 15) {
                    // The distance is taken from the grass object's position, so the 1.5 units
                    // leave room for the part of it that reaches back toward the road.
                    EXPECT_GE(roads().distanceToRoad(g->transform().position()), 1.5f);
                }
        clear();
    }
}

TEST_F(FirstMissionTemplates, EmergencyRunsMarkTheirSceneWithARingColumnBesideARoad) {
    for (int id : {1, 20}) {
        SCOPED_TRACE(id);
        hv::GameObject* root = launch(id);
        const game::RescueMain* rescue =
            hv::GameObject::find("Mission")->getComponent<game::RescueMain>();
        ASSERT_NE(rescue, nullptr);
        const hv::GameObject* scene = rescue->Beacon.get();
        ASSERT_NE(scene, nullptr);
        // Compares pointers: the object the mission holds and the one found by name must be the
        // same.
        EXPECT_EQ(scene, hv::GameObject::find("Beacon")) << "the guidance arrow's target";
        // A car can stop within reach of it without leaving the road by much.
        EXPECT_LT(roads().distanceToRoad(scene->transform().position()),
                  game::RescueMain::kArrivalDistance - 10);
        const game::Beacon* column = scene->getComponent<game::Beacon>();
        ASSERT_NE(column, nullptr);
        // Equal counts mean that no ring under the mission root is missing from the column's list.
        EXPECT_EQ(column->allRing.size(), all<game::BeaconRing>(root).size());
        EXPECT_GE(column->allRing.size(), 4u);
        for (const auto& ring : column->allRing) {
            EXPECT_GE(ring->transform().position().y, column->minY);
            EXPECT_LE(ring->transform().position().y, column->maxY);
        }
        clear();
    }
}

TEST_F(FirstMissionTemplates, TheClearingRoadHoldsNineObjectsBeforeALiveGoal) {
    hv::GameObject* root = launch(25);
    ASSERT_NE(hv::GameObject::find("Mission")->getComponent<game::DemolitionCount>(), nullptr);
    const auto objects = all<game::DemolitionOne>(root);
    ASSERT_EQ(objects.size(), 9u);
    const hv::GameObject* goal = hv::GameObject::find("EndMission");
    ASSERT_NE(goal, nullptr);
    // Unlike the goal of a checkpoint course, which starts switched off, this one is live from the
    // launch.
    EXPECT_TRUE(goal->getComponent<game::Clignote>()->isWarning);
    // Written out by hand, so it has to follow if the mission's start is moved.
    const Vector3 start = Vector3{-1080, 0, 80};  // the mission's start on the west bank road
    for (const game::DemolitionOne* one : objects) {
        EXPECT_FALSE(one->isDead);
        EXPECT_FALSE(one->balloonExplode.empty());
        EXPECT_EQ(roads().distanceToRoad(one->transform().position()), 0);
        // Both distances are straight lines on the plane, not lengths along the road. They show
        // the order in which the player meets things only while the road keeps leading away from
        // the start.
        EXPECT_LT(planar(start, one->transform().position()),
                  planar(start, goal->transform().position()));
    }
}

}  // namespace
