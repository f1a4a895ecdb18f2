/*
 * Pins down the scalar helpers of mathf: interpolation, wrapping, shortest-way angles, damped
 * motion, rounding and comparison. Tables hold the plain input and output pairs, while the
 * smoothing tests run many steps and check every one. smoothDamp keeps its speed in a variable of
 * the caller, so value and speed have to be carried together from step to step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {
namespace {

using namespace mathf;

// lerp limits t to 0..1, and lerpUnclamped goes on past the end: 2 + 4 * 1.5 = 8. inverseLerp is
// limited too: 9 lies beyond 6 and gives 1.
TEST(Mathf, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, 3.0f), 6.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 6.0f, 1.5f), 8.0f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 5.0f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(inverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // degenerate range, no division by 0
}

// repeat stays in 0..len for negative input too: -0.5 with length 2 gives 1.5. pingPong runs up
// and back down over twice the length, so 2.5 gives 4 - 2.5 = 1.5, and 370 with length 360 gives
// 720 - 370 = 350.
TEST(Mathf, RepeatAndPingPongWrapNegativeInputs) {
    struct Case {
        float t, len, repeat, pingPong;
    };
    const Case cases[] = {
        {0.5f, 2.0f, 0.5f, 0.5f}, {2.5f, 2.0f, 0.5f, 1.5f},        {-0.5f, 2.0f, 1.5f, 0.5f},
        {3.0f, 2.0f, 1.0f, 1.0f}, {5.0f, 2.0f, 1.0f, 1.0f},        {-3.0f, 2.0f, 1.0f, 1.0f},
        {4.0f, 2.0f, 0.0f, 0.0f}, {370.0f, 360.0f, 10.0f, 350.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(repeat(c.t, c.len), c.repeat, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(pingPong(c.t, c.len), c.pingPong, 1e-4f) << "t=" << c.t;
    }
}

// The result lies above -180 and up to 180. Exactly opposite angles give +180 in either direction,
// and one degree more flips the sign: 0 to 181 is -179.
TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float cur, target, delta;
    };
    const Case cases[] = {
        {10, 30, 20},   {30, 10, -20},  {350, 10, 20}, {10, 350, -20},   {0, 180, 180},
        {180, 0, 180},  {0, -180, 180}, {0, 540, 180}, {-10, 10, 20},    {720, 5, 5},
        {90, -90, 180}, {0, 181, -179}, {45, 45, 0},   {-350, 350, -20},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaAngle(c.cur, c.target), c.delta, 1e-4f)
            << "from " << c.cur << " to " << c.target;
    }
}

// The result is not wrapped back into 0..360: halfway from 350 to 10 is 350 + 20 / 2 = 360. t is
// limited as in lerp, so t = 2 from 10 to 350 stops at -10, the short way's end.
TEST(Mathf, LerpAngleCrossesTheWrapTheShortWay) {
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {350, 10, 0.25f, 355},
        {10, 350, 2.0f, -10}, {0, 90, -1.0f, 0},  {170, -170, 0.5f, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.t), c.expected, 1e-3f)
            << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(Mathf, MoveTowardsStopsExactlyOnTarget) {
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(moveTowards(5.0f, 5.0f, 0.0f), 5.0f);
    // The glide-back pattern: a fixed step toward 0 must land on exactly 0, never oscillate.
    float x = 0.97f;
    // Nine steps bring 0.97 down to about 0.07, and the tenth is larger than what is left, so it
    // must give the target itself. Hence the exact comparison below.
    for (int i = 0; i < 10; ++i)
        x = moveTowards(x, 0.0f, 0.1f);
    EXPECT_EQ(x, 0.0f);
}

// A step that falls short may leave 0..360, as in 350 + 10 = 360. One that reaches the target
// returns it as given: 355 toward 5 yields 5, not 365.
TEST(Mathf, MoveTowardsAngleTurnsTheShortWay) {
    EXPECT_NEAR(moveTowardsAngle(350.0f, 20.0f, 10.0f), 360.0f, 1e-4f);
    EXPECT_NEAR(moveTowardsAngle(20.0f, 350.0f, 10.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(moveTowardsAngle(355.0f, 5.0f, 30.0f), 5.0f, 1e-4f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // Both signs, because an overshoot guard that works only for rising values would pass with
    // one.
    for (float target : {10.0f, -4.0f}) {
        float x = 0.0f;
        float v = 0.0f;
        float prevDist = std::fabs(target);
        for (int i = 0; i < 300; ++i) {
            // v is read and written by the call. 300 steps of 0.02 make 6 seconds, twenty times
            // the smoothing time, which is ample to settle.
            x = smoothDamp(x, target, v, 0.3f, INF, 0.02f);
            const float dist = std::fabs(target - x);
            EXPECT_LE(dist, prevDist + 1e-6f) << "moved away at step " << i;
            // Never on the far side of the target.
            EXPECT_GE((target - x) * target, -1e-6f) << "overshoot at step " << i;
            prevDist = dist;
        }
        EXPECT_NEAR(x, target, 1e-3f);
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampSnapsInsteadOfOvershootingWithLargeSteps) {
    // A big step with a running start would fly past; it must land exactly on the target.
    float v = 50.0f;
    // The step is five times the smoothing time, and the speed of 50 would cover far more than the
    // distance of 1. The speed must end at 0 as well, or the next call would carry the value past
    // the target.
    const float x = smoothDamp(9.0f, 10.0f, v, 0.1f, INF, 0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float x = 0.0f;
    float v = 0.0f;
    const float maxSpeed = 2.0f;
    const float dt = 0.02f;
    for (int i = 0; i < 200; ++i) {
        const float prev = x;
        x = smoothDamp(x, 100.0f, v, 0.5f, maxSpeed, dt);
        // Measures the real movement as well as the reported speed, with a 0.1 percent allowance
        // for rounding.
        EXPECT_LE((x - prev) / dt, maxSpeed * 1.001f) << "step " << i;
        EXPECT_LE(v, maxSpeed * 1.001f);
    }
    // It does travel at (nearly) the cap once the start-up transient is over.
    EXPECT_GT(x, 0.8f * maxSpeed * 200 * dt);
}

TEST(Mathf, SmoothDampWithZeroStepLeavesEverythingAlone) {
    float v = 3.0f;
    EXPECT_EQ(smoothDamp(1.0f, 5.0f, v, 0.2f, INF, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
    // Already at the target and at rest: a speed worked out by dividing by the zero step would be
    // 0 / 0, hence the NaN check.
    v = 0.0f;
    const float r = smoothDamp(5.0f, 5.0f, v, 0.2f, INF, 0.0f);
    EXPECT_EQ(r, 5.0f);
    EXPECT_FALSE(std::isnan(v));
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float a = 350.0f;
    float v = 0.0f;
    a = smoothDampAngle(a, 10.0f, v, 0.2f, INF, 0.02f);
    EXPECT_GT(a, 350.0f);  // went up through 360, not down through 180
    for (int i = 0; i < 300; ++i)
        a = smoothDampAngle(a, 10.0f, v, 0.2f, INF, 0.02f);
    // Compared through deltaAngle, so that 370 and 10 count as the same direction.
    EXPECT_NEAR(deltaAngle(a, 10.0f), 0.0f, 1e-2f);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. floor and ceil
// differ from truncation for negatives: -0.4 has floor -1.
TEST(Mathf, RoundingAndSign) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {2.4f, 2, 2, 3},     {2.6f, 3, 2, 3},     {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2}, {-2.6f, -3, -3, -2}, {0.0f, 0, 0, 0}, {-0.4f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundToInt(c.f), c.round) << c.f;
        EXPECT_EQ(floorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(ceilToInt(c.f), c.ceil) << c.f;
    }
    // Zero of either sign counts as positive, so sign never returns 0.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(3.0f), 1.0f);
    EXPECT_EQ(sign(-1e-9f), -1.0f);
}

// The tolerance grows with the values: at a million a gap of 0.5 passes and 5 does not. Near zero
// a small fixed tolerance takes over, since a purely relative one would shrink to nothing.
TEST(Mathf, ApproximatelyIsRelativeForLargeValues) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(1.0e6f, 1.0e6f + 0.5f));
    EXPECT_FALSE(approximately(1.0e6f, 1.0e6f + 5.0f));
    EXPECT_TRUE(approximately(0.0f, 1e-7f));
    EXPECT_FALSE(approximately(0.0f, 1e-4f));
}

TEST(Mathf, SmoothStepEasesInAndOut) {
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // With t = 0.25 the curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the range, below the
    // 0.25 of a straight line.
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(smoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(smoothStep(4.0f, 8.0f, -1.0f), 4.0f);
}

}  // namespace
}  // namespace hv
