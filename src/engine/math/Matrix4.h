#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace hv {

/// 4x4 float matrix, column-major like OpenGL: element (row r, column c) is m[c * 4 + r].
/// Default-constructed as identity. Points are column vectors: M * p.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Element at row r, column c (both 0..3).
    constexpr float& at(int r, int c) { return m[c * 4 + r]; }
    /// Element at row r, column c (both 0..3).
    constexpr float at(int r, int c) const { return m[c * 4 + r]; }

    /// The identity matrix.
    static constexpr Matrix4 identity() { return {}; }
    /// Translate * rotate * scale: scales first, then rotates, then moves to pos.
    static Matrix4 trs(Vector3 pos, Quaternion rot, Vector3 scale);
    /// OpenGL projection (view space looks down -Z, depth near -> -1, far -> +1); fov in degrees,
    /// near and far positive distances in world units.
    static Matrix4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    /// OpenGL orthographic projection; near -> -1, far -> +1 (view looks down -Z).
    static Matrix4 orthographic(float left, float right, float bottom, float top, float zNear,
                                float zFar);

    /// General inverse; a singular matrix gives all zeros.
    Matrix4 inverse() const;
    /// Rows and columns swapped.
    Matrix4 transposed() const;
    /// Full 4x4 transform of point p with perspective divide (skipped when w is 0).
    Vector3 multiplyPoint(Vector3 p) const;
    /// Affine transform of point p (bottom row ignored); faster for TRS matrices.
    Vector3 multiplyPoint3x4(Vector3 p) const;
    /// Transforms a direction: upper 3x3 only, no translation.
    Vector3 multiplyVector(Vector3 v) const;
    /// Pointer to the 16 column-major floats, e.g. for glUniformMatrix4fv.
    const float* data() const { return m; }
    /// Pointer to the 16 column-major floats.
    float* data() { return m; }
};

/// Matrix product: (a * b) applies b first, then a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace hv
