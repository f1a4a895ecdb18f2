#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/world/RoadNetwork.h"
#include "content/world/TrafficLanes.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "game/ai/TSSimpleCar.h"
#include "game/ai/trafficLights.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace content::world;
using hv::Vector3;
using traffic::TrafficDriver;
using traffic::TrafficSystem;

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

/// Corners of a car's footprint overlap another's (separating axes of two rectangles).
bool overlap(const TrafficDriver& a, const TrafficDriver& b) {
    struct Box {
        Vector3 c, f, r;
        float hl, hw;
    };
    auto box = [](const TrafficDriver& d) {
        Vector3 f = d.transform().forward();
        f.y = 0;
        f = f.normalized();
        return Box{d.transform().position(), f, {f.z, 0, -f.x}, d.halfLength, d.halfWidth};
    };
    const Box A = box(a), B = box(b);
    const Vector3 d{B.c.x - A.c.x, 0, B.c.z - A.c.z};
    for (const Vector3& axis : {A.f, A.r, B.f, B.r}) {
        const float ra =
            A.hl * std::fabs(Vector3::dot(A.f, axis)) + A.hw * std::fabs(Vector3::dot(A.r, axis));
        const float rb =
            B.hl * std::fabs(Vector3::dot(B.f, axis)) + B.hw * std::fabs(Vector3::dot(B.r, axis));
        if (std::fabs(Vector3::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

class TrafficWorld : public worldtest::SceneSuite {
protected:
    static TrafficSystem& traffic() {
        TrafficSystem* s = TrafficSystem::find();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    static std::vector<TrafficDriver*> driving() {
        std::vector<TrafficDriver*> out;
        for (int i = 0; i < traffic().poolCount(); ++i)
            if (TrafficDriver* d = traffic().car(i); d && d->gameObject().activeSelf())
                out.push_back(d);
        return out;
    }
    static std::string describe(const TrafficDriver& d) {
        const Vector3 p = d.transform().position();
        return "car " + std::to_string(d.carNumber()) + " at (" + std::to_string(p.x) + ", " +
               std::to_string(p.z) + ") lane " + std::to_string(d.lane()) + " hold " +
               std::to_string(static_cast<int>(d.hold())) + " speed " + std::to_string(d.speed());
    }
};

TEST_F(TrafficWorld, FillsTheRoadsAroundThePlayerOnLanesTheRightWay) {
    h().runFor(4);
    const TrafficSystem& s = traffic();
    EXPECT_EQ(s.poolCount(), s.density());
    const auto cars = driving();
    EXPECT_GE(static_cast<int>(cars.size()), s.density() * 3 / 4);
    const traffic::TrafficNetwork& net = *s.network;
    const RoadGraph& roads = *RoadNetwork::find();
    for (const TrafficDriver* d : cars) {
        const Vector3 p = d->transform().position();
        const Vector3 onLane = net.pointAt(d->lane(), d->along());
        EXPECT_LT(planar(p, onLane), 1.0f) << describe(*d);
        const Vector3 t = net.tangentAt(d->lane(), d->along());
        EXPECT_GT(Vector3::dot(d->transform().forward(), t), 0.9f) << describe(*d);
        EXPECT_EQ(roads.distanceToRoad(p), 0) << describe(*d);
    }
}

TEST_F(TrafficWorld, AMinuteOfTrafficKeepsEveryCarClearOfTheOthers) {
    for (int k = 0; k < 120; ++k) {
        h().runFor(0.5f);
        const auto cars = driving();
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j)
                ASSERT_FALSE(overlap(*cars[i], *cars[j]))
                    << describe(*cars[i]) << " / " << describe(*cars[j]);
    }
    EXPECT_GT(traffic().stats().spawned, traffic().density());
}

}  // namespace
