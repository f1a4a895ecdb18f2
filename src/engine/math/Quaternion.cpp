#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {
namespace {

// Unit quaternion from an orthonormal rotation matrix given as its three columns (Shepperd's
// method: pick the largest diagonal term so the square root never sees a tiny number).
Quaternion fromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Degrees wrapped into [0, 360); -0 and values that round up to 360 both come out as 0.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r = 0.0f;
    return r + 0.0f;
}

}  // namespace

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * mathf::DEG2RAD * 0.5f;
    const float hy = yDeg * mathf::DEG2RAD * 0.5f;
    const float hz = zDeg * mathf::DEG2RAD * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::euler(Vector3 eulerDeg) {
    return euler(eulerDeg.x, eulerDeg.y, eulerDeg.z);
}

Quaternion Quaternion::angleAxis(float angleDeg, Vector3 axis) {
    const float len = axis.magnitude();
    if (len < 1e-12f) return identity();
    const float half = angleDeg * mathf::DEG2RAD * 0.5f;
    const Vector3 a = axis * (std::sin(half) / len);
    return {a.x, a.y, a.z, std::cos(half)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vector3::forward(), f);
    r.normalize();
    return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to `a` gives a half turn.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    // (sin t * n, 1 + cos t) is the half-angle quaternion scaled by 2 cos(t / 2).
    const Vector3 c = Vector3::cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close rotations: sin(theta) is too small to divide by; the linear blend is exact enough.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::inverse(Quaternion q) {
    const float n = dot(q, q);
    if (n <= 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays accurate for tiny angles, where acos(dot) does not.
    const Quaternion r = inverse(a) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * mathf::RAD2DEG;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDeg) {
    const float total = angle(from, to);
    if (total == 0.0f || maxDeg >= total) return to;
    return slerpUnclamped(from, to, maxDeg / total);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that isolate each angle.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw;
    float roll;
    if (cosPitch > 1e-4f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; give it all to yaw.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {wrap360(pitch * mathf::RAD2DEG), wrap360(yaw * mathf::RAD2DEG),
            wrap360(roll * mathf::RAD2DEG)};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(dot(*this, *this));
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace hv
