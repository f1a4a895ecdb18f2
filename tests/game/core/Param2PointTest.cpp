#include "game/core/Param2Point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

// A point at compass bearing `deg` (from +Z toward +X) and horizontal distance `d` from `from`.
hv::Vector3 atBearing(hv::Vector3 from, float deg, float d, float dy = 0) {
    return {from.x + d * std::sin(deg * kDeg), from.y + dy, from.z + d * std::cos(deg * kDeg)};
}

TEST(Param2Point, BearingRelativeToTheObserversYaw) {
    struct Case {
        hv::Vector3 target;
        float yaw;
        float angleXZ;
    };
    const hv::Vector3 o{10, 2, -20};
    const Case cases[] = {
        {{10, 2, 0}, 0, 0},               // straight ahead
        {{10, 2, 0}, 30, -30},            // 0 minus the yaw
        {{10, 2, -50}, 0, 180},           // straight behind
        {{10, 2, -50}, 30, 150},          // 180 minus the yaw
        {{30, 2, -20}, 0, 90},            // to the right
        {{-10, 2, -20}, 0, -90},          // to the left
        {atBearing(o, 10, 40), 350, 20},  // across north: 20, not −340
        {atBearing(o, 350, 40), 10, -20},
        {atBearing(o, 135, 40), 0, 135},
        {atBearing(o, 225, 40), 0, -135},
        {atBearing(o, 200, 40), 10, -170},  // 190 wraps to −170
        {atBearing(o, 90, 40), 300, 150},   // −210 wraps to 150
    };
    for (const Case& c : cases) {
        Param2Point p;
        p.calculParam(o, c.target, c.yaw);
        EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f)
            << "target " << c.target.x << "," << c.target.z << " yaw " << c.yaw;
    }
}

TEST(Param2Point, DistancesAndElevation) {
    Param2Point p;
    p.calculParam({0, 0, 0}, {3, -4, 4}, 0);
    EXPECT_FLOAT_EQ(p.distanceXZ, 5);
    EXPECT_FLOAT_EQ(p.distanceY, -4);
    EXPECT_FLOAT_EQ(p.maxDistance(), 5);
    EXPECT_NEAR(p.angleXY, 38.6598f, 1e-3f);  // below the observer: positive

    p.calculParam({0, 0, 0}, {0, 10, 10}, 0);
    EXPECT_NEAR(p.angleXY, -45, 1e-4f);  // above the observer: negative

    p.calculParam({1, 1, 1}, {2, -8, 1}, 0);
    EXPECT_FLOAT_EQ(p.maxDistance(), 9);  // the height difference dominates
}

TEST(Param2Point, TargetOnTheObserversVerticalGivesZeroAngles) {
    Param2Point p;
    p.calculParam({5, 5, 5}, {5, 5, 5}, 123);
    EXPECT_EQ(p.angleXZ, 0);
    EXPECT_EQ(p.angleXY, 0);
    EXPECT_EQ(p.distanceXZ, 0);
    EXPECT_EQ(p.distanceY, 0);
    EXPECT_EQ(p.maxDistance(), 0);

    p.calculParam({5, 5, 5}, {5, 12, 5}, 40);  // straight above
    EXPECT_EQ(p.angleXZ, 0);
    EXPECT_EQ(p.angleXY, 0);
    EXPECT_EQ(p.distanceY, 7);
    EXPECT_EQ(p.maxDistance(), 7);
}

TEST(Param2Point, TinyOffsetsStillGiveABearing) {
    // At such scales the rounded horizontal distance can come out shorter than dz alone.
    Param2Point p;
    p.calculParam({0, 0, 0}, {1e-30f, 0, 3.74361484e-23f}, 0);
    ASSERT_GT(p.distanceXZ, 0);
    EXPECT_FALSE(std::isnan(p.angleXZ));
    EXPECT_NEAR(p.angleXZ, 0, 1e-3f);
}

}  // namespace
}  // namespace game
