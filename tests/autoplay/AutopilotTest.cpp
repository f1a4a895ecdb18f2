/*
 * Tests the autopilot's parts without playing a mission: reading its option text, planning a route
 * over the world's roads, and giving each point of a path a speed. The route tests use the shared
 * world model, so their coordinates and lengths depend on its road layout. The path tests use
 * short made-up lines whose speeds can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/WorldTestSupport.h"
#include "autoplay/DrivePath.h"
#include "autoplay/MissionAutoplay.h"
#include "autoplay/RoutePlanner.h"

namespace {

using namespace autoplay;
using hv::Vector3;

// Length on the ground plane: height differences are ignored, and a route of fewer than two points
// gives 0.
float routeLength(const std::vector<Vector3>& r) {
    float sum = 0;
    for (size_t i = 1; i < r.size(); ++i)
        sum += std::hypot(r[i].x - r[i - 1].x, r[i].z - r[i - 1].z);
    return sum;
}

TEST(AutoplayOption, TakesAMissionNumberAndTheWaitMode) {
    struct Case {
        const char* value;
        bool ok;
        int mission;
        bool wait;
    };
    // The rejected rows cover a missing number, text in its place, a wrong prefix, an unknown
    // mode, a negative number and one with too many digits.
    const Case cases[] = {{"mission:4", true, 4, false},   {"mission:25,wait", true, 25, true},
                          {"mission:", false, 0, false},   {"mission:x", false, 0, false},
                          {"level:3", false, 0, false},    {"mission:4,fast", false, 0, false},
                          {"mission:-1", false, 0, false}, {"mission:12345", false, 0, false}};
    for (const Case& c : cases) {
        AutoplayOptions o;
        std::string error;
        EXPECT_EQ(parseAutoplay(c.value, o, error), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(o.mission, c.mission) << c.value;
            EXPECT_EQ(o.wait, c.wait) << c.value;
        } else {
            EXPECT_FALSE(error.empty()) << c.value;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(RoutePlanner, FollowsTheRoadsFromTheVillageToTheCrashSite) {
    const auto& roads = worldtest::model().roads();
    const Vector3 from{500, 0, 270}, to{950, 0, -640};
    const auto route = planRoute(roads, from, {1, 0, 0}, to);
    // More than ten points rules out the two-point straight line that the planner gives for places
    // far from a road.
    ASSERT_GT(route.size(), 10u);
    EXPECT_EQ(route.front(), from);
    EXPECT_EQ(route.back(), to);
    for (const Vector3& p : route)
        EXPECT_LE(roads.distanceToRoad(p), 0.01f) << p.x << " " << p.z;
    // East to the ring, down its east side, along the south road: about 1360 units, not the
    // way round the west of the ring.
    EXPECT_NEAR(routeLength(route), 1360, 80);
}

TEST(RoutePlanner, TurnsRoundOnlyWhenThereIsNoWayAhead) {
    const auto& roads = worldtest::model().roads();
    // Ten units behind a car heading north on the street by the church: round the block.
    const Vector3 from{110, 0, 380};
    const auto around = planRoute(roads, from, {0, 0, 1}, {110, 0, 370});
    EXPECT_GT(routeLength(around), 300);
    for (const Vector3& p : around)
        EXPECT_LE(roads.distanceToRoad(p), 0.01f);
    // Facing the other way it is just ahead.
    const auto ahead = planRoute(roads, from, {0, 0, -1}, {110, 0, 370});
    // Same start and goal as above, with only the heading reversed: 10 units now, over 300 before.
    EXPECT_NEAR(routeLength(ahead), 10, 0.5f);
    // A place far from every road is reached straight.
    const auto straight = planRoute(roads, {0, 0, -1400}, {0, 0, 1}, {30, 0, -1400});
    EXPECT_EQ(straight.size(), 2u);
}

TEST(DrivePath, SlowsForTheCornerAndStopsAtTheEnd) {
    SpeedLimits limits;
    // Braking from 40 to rest at 10 takes 40² / (2 * 10) = 80 units, so each 200-unit leg has room
    // for points at top speed.
    limits.topSpeed = 40;
    limits.lateralGrip = 7;
    limits.braking = 10;
    limits.endSpeed = 0;
    // 200 units east, a right-angle corner, 200 units north.
    const DrivePath path({{0, 0, 0}, {200, 0, 0}, {200, 0, 200}}, limits);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.length(), 400, 3);
    size_t corner = 0;
    float slowest = 1e9f;
    for (size_t i = 0; i < path.size(); ++i) {
        // The window around the corner at 200 keeps out the end of the path, where the speed of 0
        // would always be the slowest.
        if (path.alongAt(i) > 150 && path.alongAt(i) < 250 && path.speedAt(i) < slowest) {
            slowest = path.speedAt(i);
            corner = i;
        }
        EXPECT_LE(path.speedAt(i), limits.topSpeed);
        if (i + 1 < path.size()) {
            const float ds = path.alongAt(i + 1) - path.alongAt(i);
            const float v1 = path.speedAt(i + 1);
            // The braking rule v² <= v1² + 2 * a * ds: one unit before a point with speed 0, at
            // most sqrt(20), about 4.5, is allowed. The small addend absorbs float rounding.
            EXPECT_LE(path.speedAt(i) * path.speedAt(i), v1 * v1 + 2 * limits.braking * ds + 1e-3f)
                << "braking in time at " << i;
        }
    }
    EXPECT_NEAR(path.alongAt(corner), 200, 4);
    EXPECT_LT(slowest, 12);
    EXPECT_EQ(path.speedAt(path.size() - 1), 0);
    // Mid-straight it is at top speed.
    EXPECT_EQ(path.speedAt(path.nearest({100, 0, 0}, 0, path.size())), limits.topSpeed);
}

TEST(DrivePath, CapsHoldAroundTheirPlace) {
    SpeedLimits limits;
    limits.topSpeed = 30;
    // With the end speed equal to the top speed, the end of the path slows nothing, and the cap
    // alone explains a lower speed.
    limits.endSpeed = 30;
    const DrivePath path({{0, 0, 0}, {300, 0, 0}}, limits, {{{150, 0, 0}, 9, 4}});
    EXPECT_EQ(path.speedAt(path.nearest({150, 0, 0}, 0, path.size())), 9);
    // This point is 10 units before the cap's centre. Less the cap's 4, that leaves 6 units to
    // brake down to 9; the bound allows 6.5.
    EXPECT_LE(path.speedAt(path.nearest({140, 0, 0}, 0, path.size())),
              std::sqrt(81 + 2 * limits.braking * 6.5f));
    EXPECT_EQ(path.speedAt(path.nearest({250, 0, 0}, 0, path.size())), 30);
}

}  // namespace
