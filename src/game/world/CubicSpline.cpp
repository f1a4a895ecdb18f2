/*
 * Samples a path from control points in three forms: a Bézier curve, the straight polyline and a
 * blend of both. Positions are copied from the objects, so updatePointsByGameobjects has to run
 * again after they move. Each getter refills a member vector and returns a reference to it, so a
 * later call overwrites the earlier result.
 */
#include "game/world/CubicSpline.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kMaxSegment = 100;

// Smoothstep, flat at both ends: 0 gives 0, 0.25 gives 0.15625 and 1 gives 1.
float smoothWeight(float w) {
    return 3 * w * w - 2 * w * w * w;
}
}  // namespace

CubicSpline::CubicSpline(std::vector<hv::Ref<hv::GameObject>>& objects, int segmentCount,
                         float smooth, bool local)
    : isLocal(local) {
    updatePointsByGameobjects(objects);
    segment = segmentCount;
    smoothness = smooth;
}

void CubicSpline::updatePointsByGameobjects(std::vector<hv::Ref<hv::GameObject>>& objects) {
    // Removes empty references from the caller's own list.
    std::erase_if(objects, [](const hv::Ref<hv::GameObject>& r) { return !r; });
    cp.clear();
    for (const auto& r : objects) {
        const hv::Transform& t = r->transform();
        cp.push_back(isLocal ? t.localPosition() : t.position());
    }
}

int CubicSpline::clampedSegment() const {
    return std::clamp(segment, 1, kMaxSegment);
}

long CubicSpline::BinomCoefficient(long n, long k) {
    if (n < k) return 0;
    if (n == k) return 1;
    k = std::min(k, n - k);
    if (k <= 0) return 1;
    long result = 1;
    for (long i = 1; i <= k; ++i) {
        result *= n - i + 1;
        // Divides exactly, as each product holds a binomial coefficient times i: for 5 over 2, 5
        // and then 20 / 2 = 10.
        result /= i;
    }
    return result;
}

const std::vector<hv::Vector3>& CubicSpline::GetCubicPoints() {
    np.clear();
    const size_t n = cp.size();
    if (n == 0) return np;
    np.push_back(cp.front());
    if (n == 1) return np;
    const int s = clampedSegment();
    const long degree = static_cast<long>(n) - 1;
    const long steps = degree * s;
    // Only inner samples; the end points are added exactly. Four points at segment 10 give 31
    // samples.
    for (long b = 1; b < steps; ++b) {
        const double t = static_cast<double>(b) / static_cast<double>(steps);
        double x = 0, y = 0, z = 0;
        for (long k = 0; k <= degree; ++k) {
            const double weight = static_cast<double>(BinomCoefficient(degree, k)) *
                                  std::pow(1 - t, static_cast<double>(degree - k)) *
                                  std::pow(t, static_cast<double>(k));
            x += weight * cp[k].x;
            y += weight * cp[k].y;
            z += weight * cp[k].z;
        }
        np.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    np.push_back(cp.back());
    return np;
}

const std::vector<hv::Vector3>& CubicSpline::GetLinearPoints() {
    lp.clear();
    const size_t n = cp.size();
    if (n == 0) return lp;
    lp.push_back(cp.front());
    if (n == 1) return lp;
    const int s = clampedSegment();
    for (size_t k = 0; k + 1 < n; ++k) {
        // The first point is already in the list, so only later stretches add their start.
        for (int i = (k == 0 ? 1 : 0); i < s; ++i)
            lp.push_back(cp[k] + (cp[k + 1] - cp[k]) * (static_cast<float>(i) / s));
    }
    lp.push_back(cp.back());
    return lp;
}

const std::vector<hv::Vector3>& CubicSpline::GetBazierPoints(float smooth) {
    smoothness = smooth;
    GetLinearPoints();
    GetCubicPoints();
    // Smoothness 1 gives the pure curve, 0 the polyline. Both lists have equal length, so they
    // pair by index.
    const float weight = smoothWeight(1 - smoothness);
    bp.resize(np.size());
    for (size_t i = 0; i < np.size(); ++i)
        bp[i] = np[i] + (lp[i] - np[i]) * weight;
    return bp;
}

}  // namespace game
