/*
 * Checks the arithmetic, geometry and smoothing functions of the 3D and 2D vectors against values
 * worked out by hand. Exact equality is used where a function must return an input or a target
 * unchanged, and a tolerance where square roots or divisions round. Zero vectors, zero steps and
 * parallel vectors appear throughout, since dividing by a length or a time step would give NaN
 * there. The smoothing tests call one function repeatedly and carry its velocity from step to
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {
namespace {

TEST(Vector3, CrossFollowsTheComponentFormula) {
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::right()), Vector3::back());
    // Worked through: 2*6 - 3*5 = -3, then 3*4 - 1*6 = 6, then 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::cross(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{-3, 6, -3}));
}

TEST(Vector3, ArithmeticAndIndexing) {
    Vector3 v{1, 2, 3};
    v += Vector3{1, 1, 1};
    v *= 2.0f;
    EXPECT_EQ(v, (Vector3{4, 6, 8}));
    EXPECT_EQ(v / 2.0f - (Vector3{2, 3, 4}), Vector3::zero());
    EXPECT_EQ(0.5f * v, v * 0.5f);
    EXPECT_EQ(-v, (Vector3{-4, -6, -8}));
    v[1] = 9.0f;
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v.y, 9.0f);
    EXPECT_EQ(v[2], 8.0f);
    // A difference of 0.0001 at 8 must still count as unequal, so any tolerance in the comparison
    // has to be smaller.
    EXPECT_NE(v, (Vector3{4, 9, 8.0001f}));
    EXPECT_EQ(Vector3::scale({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
    EXPECT_EQ(Vector3::min({1, 5, 3}, {4, 2, 6}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3::max({1, 5, 3}, {4, 2, 6}), (Vector3{4, 5, 6}));
}

TEST(Vector3, NormalizedKeepsZeroAtZero) {
    EXPECT_VEC_NEAR((Vector3{0, 3, 4}).normalized(), (Vector3{0, 0.6f, 0.8f}), 1e-6f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A length of 1e-7 is treated as zero, so that rounding noise is not blown up into a unit
    // direction.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).normalized(), Vector3::zero());
    Vector3 v{0, 0, -7};
    v.normalize();
    EXPECT_EQ(v, Vector3::back());
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).sqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(Vector3::distance({1, 1, 1}, {3, 4, 7}), 7.0f);
}

TEST(Vector3, AngleIsUnsignedAndSafe) {
    struct Case {
        Vector3 a, b;
        float deg;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::forward(), 90},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{1, 2, 3}, {-1, -2, -3}, 180},
        {{3, 3, 3}, {1, 1, 1}, 0},
        // Here dot / (|a| |b|) rounds to just above 1; acos of that would be NaN.
        {{0.74f, 0.52f, 2.6f}, Vector3{0.74f, 0.52f, 2.6f} * 1.5f, 0},
        {Vector3::zero(), Vector3::up(), 0},
        {{0, 0, 2}, {0, 5, 5}, 45},
    };
    for (const Case& c : cases) {
        const float a = Vector3::angle(c.a, c.b);
        // A separate NaN check names the cause directly when the clamp before acos is lost.
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.deg, 1e-3f) << c.a << " vs " << c.b;
    }
}

TEST(Vector3, SignedAngleIsPositiveForAClockwiseTurnSeenFromAbove) {
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
                1e-4f);
    // Viewing the same turn from the other side flips the sign, so the axis alone decides which
    // way counts as positive.
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::signedAngle({0, 0, 1}, {1, 0, -1}, Vector3::up()), 135.0f, 1e-3f);
}

TEST(Vector3, MoveTowardsLandsExactlyOnTarget) {
    // The distance is 5, so a step of 1 covers a fifth of it: 3/5 and 4/5.
    EXPECT_VEC_NEAR(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), (Vector3{0.6f, 0.8f, 0}),
                    1e-6f);
    EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 5.0f), (Vector3{3, 4, 0}));
    // Distance and step are both zero here, so dividing one by the other must be avoided.
    EXPECT_EQ(Vector3::moveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), (Vector3{1, 1, 1}));
}

TEST(Vector3, ProjectionsAndClamp) {
    EXPECT_VEC_NEAR(Vector3::project({2, 3, 4}, {0, 2, 0}), (Vector3{0, 3, 0}), 1e-6f);
    // The dot product is 4 and the squared length of the target is 12, so a third of {2, 2, 2}
    // remains.
    EXPECT_VEC_NEAR(Vector3::project({1, 1, 0}, {2, 2, 2}), (Vector3{2, 2, 2}) / 3.0f, 1e-6f);
    EXPECT_EQ(Vector3::project({2, 3, 4}, Vector3::zero()), Vector3::zero());
    // The part along the normal is removed, and the normal's length of 5 must not affect the
    // result.
    EXPECT_VEC_NEAR(Vector3::projectOnPlane({2, 3, 4}, {0, 5, 0}), (Vector3{2, 0, 4}), 1e-6f);
    EXPECT_VEC_NEAR(Vector3::clampMagnitude({3, 4, 0}, 2.5f), (Vector3{1.5f, 2, 0}), 1e-6f);
    EXPECT_EQ(Vector3::clampMagnitude({3, 4, 0}, 6.0f), (Vector3{3, 4, 0}));
}

TEST(Vector3, LerpClampsUnclampedExtrapolates) {
    const Vector3 a{0, 10, -2};
    const Vector3 b{4, 20, 2};
    EXPECT_EQ(Vector3::lerp(a, b, 0.25f), (Vector3{1, 12.5f, -1}));
    EXPECT_EQ(Vector3::lerp(a, b, 4.0f), b);
    EXPECT_EQ(Vector3::lerp(a, b, -4.0f), a);
    // Going twice the way from a to b gives 0 + 2*4 = 8, 10 + 2*10 = 30 and -2 + 2*4 = 6.
    EXPECT_EQ(Vector3::lerpUnclamped(a, b, 2.0f), (Vector3{8, 30, 6}));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{5, -2, 8};
    Vector3 x{};
    Vector3 vel{};
    float prev = target.magnitude();
    for (int i = 0; i < 400; ++i) {
        // The call reads vel and writes it back, so the same variable has to be passed on each
        // step for the motion to stay smooth.
        x = Vector3::smoothDamp(x, target, vel, 0.25f, mathf::INF, 0.02f);
        const float dist = Vector3::distance(x, target);
        EXPECT_LE(dist, prev + 1e-5f) << "step " << i;
        // Motion starts at the origin and heads for the target, so this dot product turns negative
        // only once x has passed it.
        EXPECT_GE(Vector3::dot(target - x, target), -1e-4f) << "overshoot at step " << i;
        prev = dist;
    }
    EXPECT_VEC_NEAR(x, target, 1e-3f);
}

TEST(Vector3, SmoothDampSpeedLimitAppliesToTheWholeVector) {
    // Along a diagonal, a per-axis limit would allow sqrt(3) times the speed.
    const float maxSpeed = 3.0f;
    const float dt = 0.02f;
    Vector3 x{};
    Vector3 vel{};
    for (int i = 0; i < 300; ++i) {
        const Vector3 prev = x;
        x = Vector3::smoothDamp(x, {100, 100, 100}, vel, 0.4f, maxSpeed, dt);
        EXPECT_LE((x - prev).magnitude() / dt, maxSpeed * 1.001f) << "step " << i;
    }
    // At full speed, 300 steps of 0.02 cover 18 units, far short of the target. Reaching 14.4
    // shows that the limit does not slow the motion much below maxSpeed.
    EXPECT_GT(x.magnitude(), 0.8f * maxSpeed * 300 * dt);
}

TEST(Vector3, SmoothDampSnapsOnOvershootAndIgnoresZeroStep) {
    Vector3 vel{0, 0, 40};
    // At speed 40 a step of 0.5 would carry far past the 1 unit left, so the result must stop on
    // the target and the velocity must be cleared.
    EXPECT_EQ(Vector3::smoothDamp({0, 0, 9}, {0, 0, 10}, vel, 0.1f, mathf::INF, 0.5f),
              (Vector3{0, 0, 10}));
    EXPECT_EQ(vel, Vector3::zero());
    vel = {1, 2, 3};
    // With no time passed, both position and velocity must stay as they were, and nothing may be
    // divided by the time step.
    EXPECT_EQ(Vector3::smoothDamp({1, 1, 1}, {5, 5, 5}, vel, 0.1f, mathf::INF, 0.0f),
              (Vector3{1, 1, 1}));
    EXPECT_EQ(vel, (Vector3{1, 2, 3}));
}

TEST(Vector2, BasicsMatchTheThreeDimensionalRules) {
    Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_EQ(v.normalized(), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::dot({1, 2}, {3, -4}), -5.0f);
    EXPECT_FLOAT_EQ(Vector2::distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector2::lerp({0, 0}, {2, 4}, 0.5f), (Vector2{1, 2}));
    EXPECT_EQ(Vector2::lerp({0, 0}, {2, 4}, 9.0f), (Vector2{2, 4}));
    v -= Vector2::one();
    v /= 2.0f;
    EXPECT_EQ(v, (Vector2{1, 1.5f}));
    // Twice v minus v is exactly v, which checks the negation and the scalar on the left together.
    EXPECT_EQ(2.0f * v + (-v), v);
    v[0] = 7.0f;
    EXPECT_EQ(v[0], 7.0f);
    EXPECT_EQ(v[1], 1.5f);
}

}  // namespace
}  // namespace hv
