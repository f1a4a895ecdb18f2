/*
 * Builds and samples curves made of cubic pieces between keys sorted by time. The factories and
 * the sorting constructor produce the key list, addKey keeps its order, and evaluate depends on
 * that order for its binary search. All slopes are per unit of time, so evaluate scales them by
 * the segment's length.
 */
#include "game/player/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

ResponseCurve::ResponseCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Keys sharing a time keep their given order, which makes a step: the curve arrives at the
    // first one's value and leaves from the last one's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

ResponseCurve ResponseCurve::linear() {
    return ResponseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

ResponseCurve ResponseCurve::through(std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    std::sort(p.begin(), p.end());
    const size_t n = p.size();
    std::vector<CurveKey> keys(n);
    if (n == 0) return ResponseCurve();
    std::vector<float> secant(n > 1 ? n - 1 : 0);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float dt = p[i + 1].first - p[i].first;
        secant[i] = dt > 0 ? (p[i + 1].second - p[i].second) / dt : 0;
    }
    std::vector<float> m(n, 0);
    if (n > 1) {
        m[0] = secant[0];
        m[n - 1] = secant[n - 2];
        // An inner point takes the mean of its neighbouring slopes, or 0 at a peak, a dip or
        // beside a flat segment.
        for (size_t i = 1; i + 1 < n; ++i)
            m[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) * 0.5f;
        // Limit the tangents so no segment overshoots its two end values.
        for (size_t i = 0; i + 1 < n; ++i) {
            if (secant[i] == 0) {
                m[i] = m[i + 1] = 0;
                continue;
            }
            const float a = m[i] / secant[i];
            const float b = m[i + 1] / secant[i];
            const float s = a * a + b * b;
            // Points (0, 0), (0.5, 0.1), (1, 1) have slopes 0.2 and 1.8, so the middle tangent
            // starts at 1. In the first segment a = 1 and b = 5, s = 26, and the tangents shrink
            // to about 0.12 and 0.59.
            if (s > 9) {
                const float tau = 3 / std::sqrt(s);
                m[i] = tau * a * secant[i];
                m[i + 1] = tau * b * secant[i];
            }
        }
    }
    for (size_t i = 0; i < n; ++i)
        keys[i] = {p[i].first, p[i].second, m[i], m[i]};
    return ResponseCurve(std::move(keys));
}

float ResponseCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The two returns above leave t strictly between the first and last times, so a key exists on
    // both sides.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const CurveKey& k) { return x < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void ResponseCurve::addKey(const CurveKey& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const CurveKey& k, float x) { return k.time < x; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

}  // namespace game
