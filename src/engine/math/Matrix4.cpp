/*
 * Builds, inverts and applies 4x4 transforms. The projections, determinant and inverse come from
 * glm, with the floats copied across and back, while composing, transposing and multiplying are
 * written out here through at().
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Mathf.h"

namespace hv {
namespace {

// Both layouts are 16 column-major floats, so conversion is a plain copy.
glm::mat4 toGlm(const Matrix4& a) {
    glm::mat4 g;
    std::memcpy(&g[0][0], a.m, sizeof(a.m));
    return g;
}

Matrix4 fromGlm(const glm::mat4& g) {
    Matrix4 a;
    std::memcpy(a.m, &g[0][0], sizeof(a.m));
    return a;
}

}  // namespace

Matrix4 Matrix4::trs(Vector3 pos, Quaternion rot, Vector3 scale) {
    const Quaternion q = rot.normalized();
    // Each column is the image of one scaled axis, which gives rotation times scale without a
    // matrix product.
    const Vector3 c0 = q * Vector3{scale.x, 0, 0};
    const Vector3 c1 = q * Vector3{0, scale.y, 0};
    const Vector3 c2 = q * Vector3{0, 0, scale.z};
    return {
        {c0.x, c0.y, c0.z, 0, c1.x, c1.y, c1.z, 0, c2.x, c2.y, c2.z, 0, pos.x, pos.y, pos.z, 1}};
}

Matrix4 Matrix4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The RH_NO variants fix right-handed view space and a depth range of -1 to 1, whatever glm's
    // configuration macros select for the plain functions.
    return fromGlm(glm::perspectiveRH_NO(fovYDeg * mathf::DEG2RAD, aspect, zNear, zFar));
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float zNear,
                              float zFar) {
    return fromGlm(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4 Matrix4::inverse() const {
    const glm::mat4 g = toGlm(*this);
    const float det = glm::determinant(g);
    // Only a determinant of exactly 0 counts as singular; an infinite or NaN one takes the same
    // path, so the caller gets zeros.
    if (det == 0.0f || !std::isfinite(det)) {
        Matrix4 zero;
        // Needed because a new Matrix4 starts as identity.
        std::memset(zero.m, 0, sizeof(zero.m));
        return zero;
    }
    return fromGlm(glm::inverse(g));
}

Matrix4 Matrix4::transposed() const {
    Matrix4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            t.at(r, c) = at(c, r);
    }
    return t;
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
    const Vector3 v = multiplyPoint3x4(p);
    // The bottom row gives w. For an affine matrix that row is 0, 0, 0, 1, so w is 1 and the
    // result equals multiplyPoint3x4.
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    if (w == 0.0f) return v;
    return v / w;
}

Vector3 Matrix4::multiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4::multiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Each element is a row of a dotted with a column of b, summed apart from the result,
            // whose initial identity values are all overwritten.
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

}  // namespace hv
