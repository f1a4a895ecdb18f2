/*
 * Fixes the conventions of Matrix4 that its users depend on: storage by columns, points multiplied
 * on the right, the order of scale, rotation and translation, and the clip ranges of both
 * projections. Most checks send chosen points through a matrix and compare where they land, and
 * the inverse is checked by products as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4.h"

namespace hv {
namespace {

::testing::AssertionResult matNear(const Matrix4& a, const Matrix4& b, float tol) {
    // Compares element by element and stops at the first that is off, so the message names its
    // index in storage order.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4, DefaultIsIdentityAndLayoutIsColumnMajor) {
    const Matrix4 id;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(id.at(r, c), r == c ? 1.0f : 0.0f);
    }
    // Three different numbers, so that a mixed-up order of the elements would show.
    const Matrix4 t = Matrix4::trs({7, 8, 9}, Quaternion::identity(), Vector3::one());
    // Translation lives in the fourth column: elements 12, 13, 14 as OpenGL expects.
    EXPECT_EQ(t.data()[12], 7.0f);
    EXPECT_EQ(t.data()[13], 8.0f);
    EXPECT_EQ(t.data()[14], 9.0f);
    EXPECT_EQ(t.at(0, 3), 7.0f);
    // Transposing moves the translation from the fourth column to the fourth row, so at(0, 3) is 0
    // again.
    const Matrix4 tt = t.transposed();
    EXPECT_EQ(tt.at(3, 0), 7.0f);
    EXPECT_EQ(tt.at(0, 3), 0.0f);
}

TEST(Matrix4, TrsScalesThenRotatesThenTranslates) {
    // The three scales differ so that a wrong order shows: turning +X first would stretch it by
    // the Z scale, 4, instead of 2.
    const Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 3, 4});
    // +X scaled to (2,0,0), yawed to (0,0,-2), then moved.
    EXPECT_VEC_NEAR(m.multiplyPoint3x4(Vector3::right()), (Vector3{1, 2, 1}), 1e-5f);
    // +Z scaled to (0,0,4), yawed to (4,0,0), then moved.
    EXPECT_VEC_NEAR(m.multiplyPoint(Vector3::forward()), (Vector3{5, 2, 3}), 1e-5f);
    // Directions ignore translation.
    EXPECT_VEC_NEAR(m.multiplyVector(Vector3::up()), (Vector3{0, 3, 0}), 1e-5f);
}

// Forward turned is (1,0,0), and moved it is (11,0,0). The other way round it is moved to (10,0,1)
// first, and the turn carries that to (1,0,-10).
TEST(Matrix4, ProductAppliesRightOperandFirst) {
    const Matrix4 move = Matrix4::trs({10, 0, 0}, Quaternion::identity(), Vector3::one());
    const Matrix4 turn = Matrix4::trs({}, Quaternion::euler(0, 90, 0), Vector3::one());
    EXPECT_VEC_NEAR((move * turn).multiplyPoint3x4(Vector3::forward()), (Vector3{11, 0, 0}), 1e-5f);
    EXPECT_VEC_NEAR((turn * move).multiplyPoint3x4(Vector3::forward()), (Vector3{1, 0, -10}),
                    1e-5f);
    // Zero tolerance: multiplying by the identity must not change a single element.
    EXPECT_TRUE(matNear(move * Matrix4::identity(), move, 0.0f));
}

TEST(Matrix4, TrsTimesInverseIsIdentity) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    // From plain identity to uneven scales with all three angles set, since a shortcut that
    // transposes the rotation without undoing the scale would pass the first two.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-5, 0.5f, 12}, {30, -60, 15}, {2, 0.5f, 3}},
        {{100, -40, 7}, {89, 181, -45}, {0.1f, 10, 1}},
    };
    for (const Case& c : cases) {
        const Matrix4 m = Matrix4::trs(c.pos, Quaternion::euler(c.euler), c.scale);
        // Both orders are checked, along with a point sent there and back.
        EXPECT_TRUE(matNear(m * m.inverse(), Matrix4::identity(), 1e-4f)) << c.pos;
        EXPECT_TRUE(matNear(m.inverse() * m, Matrix4::identity(), 1e-4f)) << c.pos;
        const Vector3 p{3, -1, 2};
        EXPECT_VEC_NEAR(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-3f);
    }
}

TEST(Matrix4, SingularInverseIsAllZeros) {
    // A Y scale of 0 flattens space, so no inverse exists. The agreed answer is a matrix of zeros,
    // not infinities or NaN.
    const Matrix4 flat = Matrix4::trs({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
    const Matrix4 inv = flat.inverse();
    for (float v : inv.m)
        EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float fov = 60.0f;
    const float aspect = 16.0f / 9.0f;
    const float n = 0.3f;
    const float f = 1000.0f;
    // The camera looks along -Z, so visible points have negative z. The depth range after
    // projection is -1 to 1, as in OpenGL.
    const Matrix4 p = Matrix4::perspective(fov, aspect, n, f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -n}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -f}).z, 1.0f, 1e-4f);
    // Depth grows monotonically between the planes.
    EXPECT_LT(p.multiplyPoint({0, 0, -1}).z, p.multiplyPoint({0, 0, -10}).z);
    // The edges of the field of view land on the clip borders at any depth.
    const float halfH = std::tan(fov * 0.5f * mathf::DEG2RAD);
    // multiplyPoint has to divide by w for this to hold: the corner moves outward in step with the
    // depth and still lands on the same border.
    for (float d : {n, 5.0f, 200.0f}) {
        const Vector3 corner = p.multiplyPoint({d * halfH * aspect, -d * halfH, -d});
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f) << "depth " << d;
        EXPECT_NEAR(corner.y, -1.0f, 1e-4f) << "depth " << d;
    }
}

TEST(Matrix4, OrthographicMapsTheBoxToTheCube) {
    const Matrix4 o = Matrix4::orthographic(-2, 6, -1, 3, 0.5f, 100);
    EXPECT_VEC_NEAR(o.multiplyPoint({6, 3, -0.5f}), (Vector3{1, 1, -1}), 1e-5f);
    EXPECT_VEC_NEAR(o.multiplyPoint({-2, -1, -100}), (Vector3{-1, -1, 1}), 1e-5f);
    // The middle of the box goes to the origin: (-2 + 6) / 2 = 2, (-1 + 3) / 2 = 1 and (0.5 + 100)
    // / 2 = 50.25, negated because the view is along -Z.
    EXPECT_VEC_NEAR(o.multiplyPoint({2, 1, -50.25f}), (Vector3{0, 0, 0}), 1e-5f);
}

}  // namespace
}  // namespace hv
