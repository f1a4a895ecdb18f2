#include "autoplay/DrivePath.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

using hv::Vector3;

namespace {

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

/// Heading of the step from a to b, radians.
float headingOf(const Vector3& a, const Vector3& b) {
    return std::atan2(b.x - a.x, b.z - a.z);
}

float wrapPi(float a) {
    while (a > hv::mathf::PI)
        a -= 2 * hv::mathf::PI;
    while (a < -hv::mathf::PI)
        a += 2 * hv::mathf::PI;
    return a;
}

}  // namespace

DrivePath::DrivePath(const std::vector<Vector3>& input, const SpeedLimits& limits,
                     const std::vector<SpeedCap>& caps, float spacing) {
    // Drop repeated points, then resample evenly.
    std::vector<Vector3> pts;
    for (const Vector3& p : input)
        if (pts.empty() || planar(pts.back(), p) > 0.05f) pts.push_back(p);
    if (pts.size() < 2) return;
    points_.push_back(pts.front());
    float carried = 0;  // distance since the last sample at the end of the previous leg
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector3 a = pts[i], b = pts[i + 1];
        const float len = planar(a, b);
        float t = spacing - carried;
        for (; t <= len; t += spacing)
            points_.push_back(Vector3::lerpUnclamped(a, b, t / len));
        carried = len - (t - spacing);
    }
    if (planar(points_.back(), pts.back()) > 0.01f) points_.push_back(pts.back());
    // Round the corners a little: each pass pulls every inner point halfway to the middle of
    // its neighbours (the ends stay where they are).
    for (int pass = 0; pass < limits.smoothing; ++pass) {
        std::vector<Vector3> smooth = points_;
        for (size_t i = 1; i + 1 < points_.size(); ++i)
            smooth[i] = (points_[i - 1] + points_[i] * 2 + points_[i + 1]) * 0.25f;
        points_ = std::move(smooth);
    }
    along_.assign(points_.size(), 0);
    for (size_t i = 1; i < points_.size(); ++i)
        along_[i] = along_[i - 1] + planar(points_[i - 1], points_[i]);

    // Sharpness of the turn around each point: heading change over a window of the path.
    const size_t n = points_.size();
    speed_.assign(n, limits.topSpeed);
    const int w = std::max(1, static_cast<int>(limits.curvatureWindow / spacing));
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = static_cast<size_t>(std::max(0, static_cast<int>(i) - w));
        const size_t hi = std::min(n - 1, i + static_cast<size_t>(w));
        if (hi - lo < 2) continue;
        const size_t mid = (lo + hi) / 2;
        const float turn = std::fabs(
            wrapPi(headingOf(points_[mid], points_[hi]) - headingOf(points_[lo], points_[mid])));
        const float arc = along_[hi] - along_[lo];
        const float curvature = arc > 0 ? turn / (0.5f * arc) : 0;
        if (curvature > 1e-4f)
            speed_[i] = std::min(speed_[i], std::sqrt(limits.lateralGrip / curvature));
    }
    for (const SpeedCap& cap : caps)
        for (size_t i = 0; i < n; ++i)
            if (planar(points_[i], cap.at) <= cap.radius)
                speed_[i] = std::min(speed_[i], cap.speed);
    // Slow down in time for what comes: each point no faster than braking allows to the next.
    speed_[n - 1] = std::min(speed_[n - 1], limits.endSpeed);
    for (size_t i = n - 1; i-- > 0;) {
        const float ds = along_[i + 1] - along_[i];
        speed_[i] =
            std::min(speed_[i], std::sqrt(speed_[i + 1] * speed_[i + 1] + 2 * limits.braking * ds));
    }
}

size_t DrivePath::nearest(const Vector3& p, size_t from, size_t window) const {
    size_t best = std::min(from, points_.size() - 1);
    float bestD = planar(points_[best], p);
    const size_t end = std::min(points_.size(), from + window + 1);
    for (size_t i = from; i < end; ++i) {
        const float d = planar(points_[i], p);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

Vector3 DrivePath::ahead(size_t i, float distance) const {
    const float target = along_[i] + distance;
    for (size_t j = i; j < points_.size(); ++j)
        if (along_[j] >= target) return points_[j];
    return points_.back();
}

float DrivePath::speedAhead(size_t i, float distance) const {
    float v = speed_[i];
    const float target = along_[i] + distance;
    for (size_t j = i; j < points_.size() && along_[j] <= target; ++j)
        v = std::min(v, speed_[j]);
    return v;
}

}  // namespace autoplay
