/*
 * Pins down the rotation conventions and the numeric edge cases of the quaternion type, with
 * angles in degrees. One group of tests rotates a vector whose result is known and compares it
 * within a tolerance, which fixes axis directions and multiplication order. Another compares
 * quaternions directly, which relies on equality accepting a small rounding error and treating q
 * and -q as the same rotation. Zero lengths, parallel or opposite vectors and nearly equal
 * rotations are included because the usual formulas divide by zero there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace hv {
namespace {

constexpr float kTol = 1e-5f;

float rad(float deg) {
    return deg * mathf::DEG2RAD;
}

TEST(QuaternionEuler, YawTurnsForwardAndRightClockwiseFromAbove) {
    // Inputs below 0 and above 360 are included because yaw must be periodic: 405 has to act like
    // 45. At yaw 90, s is 1 and c is 0, so forward lands on (1, 0, 0) and right on (0, 0, -1).
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -45.0f, 405.0f}) {
        const Quaternion q = Quaternion::euler(0, yaw, 0);
        const float s = std::sin(rad(yaw));
        const float c = std::cos(rad(yaw));
        EXPECT_VEC_NEAR(q * Vector3::forward(), (Vector3{s, 0, c}), kTol) << "yaw " << yaw;
        EXPECT_VEC_NEAR(q * Vector3::right(), (Vector3{c, 0, -s}), kTol) << "yaw " << yaw;
        EXPECT_VEC_NEAR(q * Vector3::up(), Vector3::up(), kTol) << "yaw " << yaw;
    }
}

TEST(QuaternionEuler, AxisConventions) {
    struct Case {
        Vector3 euler, v, expected;
    };
    // The mixed cases tell the orders apart. For {90, 90, 0} applied to up, pitch first takes +Y
    // to +Z and yaw then takes +Z to +X, giving right. With yaw first, +Y would stay put and pitch
    // would leave it at forward.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // positive pitch looks down
        {{30, 0, 0}, Vector3::forward(), {0, -0.5f, std::sqrt(3.0f) / 2}},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},  // positive roll turns +Y toward -X
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::forward(), Vector3::forward()},
        // Order: roll, then pitch, then yaw.
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
    };
    for (const Case& c : cases) {
        EXPECT_VEC_NEAR(Quaternion::euler(c.euler) * c.v, c.expected, kTol)
            << "euler " << c.euler << " applied to " << c.v;
    }
}

TEST(QuaternionEuler, EqualsYawTimesPitchTimesRoll) {
    const Quaternion q = Quaternion::euler(25, -70, 140);
    // A product applies its right-hand factor first, so roll stands last here to act first.
    const Quaternion composed = Quaternion::angleAxis(-70, Vector3::up()) *
                                Quaternion::angleAxis(25, Vector3::right()) *
                                Quaternion::angleAxis(140, Vector3::forward());
    EXPECT_LT(Quaternion::angle(q, composed), 1e-3f);
    const Vector3 v{1, 2, 3};
    EXPECT_VEC_NEAR(q * v, composed * v, 1e-4f);
}

TEST(QuaternionEuler, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative angles gain 360, so -20 reads back as 340, and 370 drops to 10. Pitch 120 is 30
    // past vertical, so it comes back as 180 - 120 = 60 with yaw and roll each turned by 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},         {{10, 370, -20}, {10, 10, 340}},
        {{45, 180, -90}, {45, 180, 270}}, {{-80, -170, -5}, {280, 190, 355}},
        {{120, 0, 0}, {60, 180, 180}},  // past vertical: same rotation, pitch folded back
        {{90, 30, 0}, {90, 30, 0}},     // straight down: roll reported as 0
        {{-90, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in;
            // The upper bound is strict, so a full turn has to read as 0 and not as 360.
            EXPECT_LT(e[i], 360.0f) << c.in;
            EXPECT_TRUE(angleNear(e[i], c.out[i], 1e-2f)) << "axis " << i << " of " << c.in;
        }
    }
}

TEST(QuaternionEuler, EulerAnglesRebuildTheSameRotation) {
    // The steps give uneven angles on both sides of vertical: pitch runs -170, -133 and so on to
    // 89, 126 and 163, so 89 also probes close to the pole. Rotations are compared instead of
    // angles because one rotation can be written as more than one triple.
    for (float x = -170; x <= 180; x += 37) {
        for (float y = -350; y <= 360; y += 71) {
            for (float z = -180; z <= 180; z += 53) {
                const Quaternion q = Quaternion::euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                EXPECT_LT(Quaternion::angle(q, Quaternion::euler(e)), 2e-2f)
                    << "input " << Vector3{x, y, z} << " read " << e;
            }
        }
    }
    // At gimbal lock, roll folds into yaw but the rotation must survive.
    const Quaternion locked = Quaternion::euler(90, 20, 35);
    // Looking straight down, roll 35 acts like yaw -35, so (90, 20, 35) is the same rotation as
    // (90, 345, 0).
    EXPECT_LT(Quaternion::angle(locked, Quaternion::euler(locked.eulerAngles())), 2e-2f);
    const Quaternion lockedUp = Quaternion::euler(-90, 20, 35);
    // Looking straight up, the two turns add instead, so this is the same rotation as (-90, 55,
    // 0).
    EXPECT_LT(Quaternion::angle(lockedUp, Quaternion::euler(lockedUp.eulerAngles())), 2e-2f);
}

TEST(Quaternion, AngleAxisAndComposition) {
    const Quaternion q = Quaternion::angleAxis(90, {0, 5, 0});  // axis length does not matter
    EXPECT_VEC_NEAR(q * Vector3::forward(), Vector3::right(), kTol);
    // A zero axis has no direction to turn about, so the result must be no rotation at all.
    EXPECT_EQ(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
    const Quaternion a = Quaternion::euler(10, 20, 30);
    const Quaternion b = Quaternion::euler(-40, 50, 60);
    const Vector3 v{1, -2, 0.5f};
    // The product must act like b followed by a, which is what lets a parent rotation be
    // multiplied on the left.
    EXPECT_VEC_NEAR((a * b) * v, a * (b * v), 1e-5f);
    Quaternion c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
    // With a tolerance of zero, identity has to return v without any rounding error.
    EXPECT_VEC_NEAR(Quaternion::identity() * v, v, 0.0f);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::euler(33, -120, 75);
    const Vector3 v{3, 1, -2};
    EXPECT_VEC_NEAR(Quaternion::inverse(q) * (q * v), v, 1e-5f);
    EXPECT_EQ(q * Quaternion::inverse(q), Quaternion::identity());
    // A non-unit quaternion still inverts to the opposite rotation.
    const Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // The product is normalized before it rotates v, so the check holds whether or not inverse
    // also divides out the squared length, which is 4 here.
    EXPECT_VEC_NEAR((Quaternion::inverse(scaled) * scaled).normalized() * v, v, 1e-5f);
    // A zero quaternion has no inverse, so identity stands in for a division by zero.
    EXPECT_EQ(Quaternion::inverse({0, 0, 0, 0}), Quaternion::identity());
}

TEST(Quaternion, EqualityMeansSameRotation) {
    const Quaternion q = Quaternion::euler(10, 80, -30);
    const Quaternion neg{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(q, neg);
    // Rotations one degree apart have a dot product of cos(0.5 degrees), about 0.99996, so the
    // tolerance in the comparison has to be tighter than that.
    EXPECT_NE(Quaternion::euler(0, 90, 0), Quaternion::euler(0, 91, 0));
    // Quaternions use half the angle, so a full turn gives w = cos(180 degrees) = -1, the negative
    // of identity, and must still compare equal.
    EXPECT_EQ(Quaternion::euler(0, 360, 0), Quaternion::identity());
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float deg;
    };
    // The 350 to 10 pair must give 20 and not 340. For the 0.05 degree case the dot product is
    // only about 1e-7 below 1, close to the spacing of floats there, so a plain acos of it would
    // miss the 1e-3 tolerance.
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::euler(0, 90, 0), 90},
        {Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 20},
        {Quaternion::euler(0, 0, 0), Quaternion::euler(0, 180, 0), 180},
        {Quaternion::euler(40, 0, 0), Quaternion::euler(-20, 0, 0), 60},
        {Quaternion::identity(), Quaternion::euler(0, 0.05f, 0), 0.05f},  // tiny angles survive
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quaternion::angle(c.a, c.b), c.deg, 1e-3f) << c.a << " vs " << c.b;
    }
    const Quaternion q = Quaternion::euler(12, 34, 56);
    EXPECT_NEAR(Quaternion::angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    EXPECT_EQ(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity());
    EXPECT_EQ(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0));
    EXPECT_EQ(Quaternion::lookRotation(Vector3::back()), Quaternion::euler(0, 180, 0));
    // The direction drops one unit for each unit forward, which is a pitch of 45, positive because
    // positive pitch looks down.
    EXPECT_EQ(Quaternion::lookRotation({0, -1, 1}), Quaternion::euler(45, 0, 0));
    EXPECT_EQ(Quaternion::lookRotation({1, 0, 1}), Quaternion::euler(0, 45, 0));

    const Vector3 dir{2, -1, -3};
    const Quaternion q = Quaternion::lookRotation(dir);
    EXPECT_VEC_NEAR(q * Vector3::forward(), dir.normalized(), kTol);
    EXPECT_NEAR(Vector3::dot(q * Vector3::right(), Vector3::up()), 0.0f, kTol);  // no roll
    // An upside-down result would also keep right level, so the dot product above cannot rule it
    // out; the sign of up.y does.
    EXPECT_GT((q * Vector3::up()).y, 0.0f);

    // A custom up leaning right rolls the object to the left (negative roll).
    const Quaternion leaned = Quaternion::lookRotation(Vector3::forward(), {1, 1, 0});
    EXPECT_VEC_NEAR(leaned * Vector3::up(), (Vector3{1, 1, 0}).normalized(), kTol);
    // Positive roll turns +Y toward -X, so leaning 45 degrees toward +X is roll -45, which reads
    // back as 315.
    EXPECT_TRUE(angleNear(leaned.eulerAngles().z, 315.0f, 1e-2f));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // Looking straight along up: no roll can be chosen, but forward must still be honoured.
    EXPECT_VEC_NEAR(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(),
                    kTol);
    EXPECT_VEC_NEAR(Quaternion::lookRotation({0, -3, 0}) * Vector3::forward(), Vector3::down(),
                    kTol);
    // An up vector parallel to the direction makes their cross product zero. The result must still
    // be of unit length and face dir, while the roll is left open.
    for (Vector3 dir : {Vector3::right(), Vector3{1, 2, 3}, Vector3::back()}) {
        const Quaternion q = Quaternion::lookRotation(dir, dir * 2.0f);
        EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f) << dir;
        EXPECT_VEC_NEAR(q * Vector3::forward(), dir.normalized(), kTol) << dir;
    }
    EXPECT_VEC_NEAR(Quaternion::lookRotation({0, 0, 2}, Vector3::zero()) * Vector3::forward(),
                    Vector3::forward(), kTol);
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // For the opposite pairs the cross product is zero, so some perpendicular axis has to be
    // picked. {1, 1, 1} to {-1, -1, -1} covers this off the coordinate axes.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), Vector3::forward()},
        {{1, 2, 3}, {-3, 1, 0.5f}},
        {Vector3::forward(), Vector3::back()},
        {Vector3::right(), Vector3::left()},
        {Vector3::up(), {0, -4, 0}},
        {Vector3::right(), {5, 0, 0}},
        {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_VEC_NEAR(q * c.from.normalized(), c.to.normalized(), 1e-5f)
            << c.from << " -> " << c.to;
        // Many rotations carry one vector onto another. Requiring the turn to be no larger than
        // the angle between the vectors rules out those with an extra twist.
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), Vector3::angle(c.from, c.to),
                    1e-2f)
            << c.from << " -> " << c.to;
    }
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, SlerpAndLerpMidpoints) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::euler(0, 90, 0);
    EXPECT_EQ(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    EXPECT_EQ(Quaternion::lerp(a, b, 0.5f), Quaternion::euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    // Normalised lerp is not constant speed: a quarter of the way is short of 22.5 degrees.
    const float nl = Quaternion::angle(a, Quaternion::lerp(a, b, 0.25f));
    // Lerp mixes components: y is 0.25 * 0.7071 = 0.177 and w is 0.75 + 0.177 = 0.927. The half
    // angle is atan(0.177 / 0.927), about 10.8 degrees, so the turn is about 21.6.
    EXPECT_GT(nl, 20.0f);
    EXPECT_LT(nl, 22.4f);
    // Clamped ends.
    EXPECT_EQ(Quaternion::slerp(a, b, 3.0f), b);
    EXPECT_EQ(Quaternion::slerp(a, b, -1.0f), a);
    EXPECT_EQ(Quaternion::lerp(a, b, 3.0f), b);
    EXPECT_EQ(Quaternion::slerpUnclamped(a, b, 2.0f), Quaternion::euler(0, 180, 0));
}

TEST(Quaternion, BlendsTakeTheShortWayAcrossTheWrap) {
    const Quaternion a = Quaternion::euler(0, 350, 0);
    const Quaternion b = Quaternion::euler(0, 10, 0);
    // The two quaternions have a negative dot product, so one must be negated before blending.
    // Without that, the w parts would cancel and the midpoint would be a half turn, not identity.
    EXPECT_EQ(Quaternion::slerp(a, b, 0.5f), Quaternion::identity());
    EXPECT_EQ(Quaternion::lerp(a, b, 0.5f), Quaternion::identity());
    // The same rotation with flipped sign must blend identically.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_EQ(Quaternion::slerp(a, negB, 0.3f), Quaternion::slerp(a, b, 0.3f));
    EXPECT_EQ(Quaternion::lerp(a, negB, 0.3f), Quaternion::lerp(a, b, 0.3f));
    // Nearly identical inputs must not divide by sin(0).
    const Quaternion tiny = Quaternion::euler(0, 0.001f, 0);
    const Quaternion mid = Quaternion::slerp(Quaternion::identity(), tiny, 0.5f);
    EXPECT_FALSE(std::isnan(mid.w));
    // The midpoint is only 0.0005 degrees from identity, which the comparison must accept as
    // equal.
    EXPECT_EQ(mid, Quaternion::identity());
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    EXPECT_EQ(Quaternion::rotateTowards(from, to, 30), Quaternion::euler(0, 30, 0));
    EXPECT_EQ(Quaternion::rotateTowards(from, to, 100), to);
    // Equal inputs leave an angle of zero, which must not be divided into the step.
    EXPECT_EQ(Quaternion::rotateTowards(to, to, 5), to);
    Quaternion q = Quaternion::euler(0, 300, 0);
    // From 300 the short way to 90 is 150 degrees up through 360. That takes 15 steps, and the
    // last 5 must hold the target without passing it.
    for (int i = 0; i < 20; ++i)
        q = Quaternion::rotateTowards(q, to, 10);
    EXPECT_EQ(q, to);
    EXPECT_TRUE(
        angleNear(Quaternion::rotateTowards(Quaternion::euler(0, 300, 0), to, 10).eulerAngles().y,
                  310.0f, 1e-2f));
}

TEST(Quaternion, NormalizedHandlesZero) {
    // Dividing by the length sqrt(8) gives y = w = 0.7071, a half angle of 45 degrees and so a yaw
    // of 90.
    const Quaternion n = Quaternion{0, 2, 0, 2}.normalized();
    EXPECT_NEAR(Quaternion::dot(n, n), 1.0f, 1e-6f);
    EXPECT_EQ(n, Quaternion::euler(0, 90, 0));
    const Quaternion z = Quaternion{0, 0, 0, 0}.normalized();
    EXPECT_EQ(z.w, 1.0f);
    EXPECT_EQ(z.x, 0.0f);
}

}  // namespace
}  // namespace hv
