/*
 * Drives a plain physics car on the world's road to show that the road carries it and that its
 * lanes can be followed. WorldDriving swaps the scene's player for a test car; the test lets it
 * settle, takes the eastbound lane from RoadNetwork and steers along it step by step, recording
 * the worst distance from the road.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/WorldTestSupport.h"
#include "content/world/RoadNetwork.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace content::world;
using hv::Vector3;

/// A plain test car (body, box collider, raycast wheels) at the default spawn on the long
/// straight, facing east along it.
class WorldDriving : public worldtest::SceneSuite {
protected:
    static hv::VehicleController* spawnCar() {
        // The scene's own player goes first, with a step before the new car is made, so that the
        // two do not meet at the spawn.
        if (hv::GameObject* player = hv::GameObject::find("Player")) hv::destroy(player);
        h().step();
        hv::GameObject* c = hv::createObject("TestCar");
        c->setLayer(8);
        c->transform().setPosition({kDefaultSpawnX, kDefaultSpawnY, kDefaultSpawnZ});
        c->transform().setRotation(hv::Quaternion::euler(0, 90, 0));
        c->addComponent<hv::Rigidbody>();
        c->addComponent<hv::BoxCollider>(Vector3{1.8f, 0.7f, 4.2f}, Vector3{0, 0.8f, 0});
        auto* v = c->addComponent<hv::VehicleController>();
        v->maxSpeed = 40;
        return v;
    }
};

TEST_F(WorldDriving, TestCarRestsOnTheRoadAndDrivesAlongIt) {
    hv::VehicleController* car = spawnCar();
    const RoadGraph& roads = *RoadNetwork::find();
    h().runFor(2);
    ASSERT_EQ(car->wheelsTouching(), 4);
    const Vector3 rest = car->transform().position();
    EXPECT_LT(car->rigidbody()->velocity().magnitude(), 0.2f);
    EXPECT_NEAR(rest.y, 37.5f, 1.0f);
    EXPECT_EQ(roads.distanceToRoad(rest), 0);

    // Steer toward the eastbound lane, a few car lengths ahead of the nearest point.
    const int edge = roads.nearest(rest).edge;
    const auto lanePose = roads.lanePose(edge, 0, {1, 0, 0});
    const auto lane = roads.lanePath(edge, lanePose.lane);
    float worstOff = 0;
    float travelled = 0;
    // The run ends after 500 units; the 3000 steps only bound a car that gets stuck, which then
    // fails on the distance.
    for (int i = 0; i < 3000 && travelled < 500; ++i) {
        const Vector3 p = car->transform().position();
        const PathHit near = nearestOnPath(lane, flat(p));
        // Clamped to the last point: from segment 10 the target is point 14, or point 11 on a lane
        // of 12 points.
        const size_t ahead = std::min(lane.size() - 1, static_cast<size_t>(near.segment) + 4);
        const Vector3 target = lane[ahead];
        const Vector3 fwd = car->transform().forward();
        const float err = Vector3::signedAngle({fwd.x, 0, fwd.z},
                                               {target.x - p.x, 0, target.z - p.z}, Vector3::up());
        // Steering in proportion to the heading error: 10 degrees give half lock, 20 or more give
        // full lock.
        car->steerInput = hv::mathf::clamp(err / 20.0f, -1.0f, 1.0f);
        car->motorInput = car->speed() < 25 ? 0.8f : 0.1f;
        h().step();
        // The maximum over all steps, so leaving the road even once fails the check, though the
        // car may come back.
        worstOff = std::max(worstOff, roads.distanceToRoad(car->transform().position()));
        travelled = car->transform().position().x - rest.x;
    }
    EXPECT_GE(travelled, 500);
    EXPECT_EQ(worstOff, 0) << "left the asphalt";
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_GE(car->wheelsTouching(), 3);
    // It ended in its lane (eastbound lanes lie south of the centre line).
    EXPECT_LT(car->transform().position().z, 1202);
    EXPECT_GT(car->transform().position().z, 1202 - 8);
}

}  // namespace
