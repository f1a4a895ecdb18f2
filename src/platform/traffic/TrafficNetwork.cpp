/*
 * Measures lanes and answers where a car is on them. finalize() must run first: it builds the
 * cumulative distances that the queries search to turn a distance into a segment, and project()
 * goes the other way, from a world position to a distance. Distances ignore height, so a slope
 * does not lengthen a lane.
 */
#include "platform/traffic/TrafficNetwork.h"

#include <algorithm>
#include <cmath>

namespace traffic {

using hv::Vector3;

namespace {

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

void TrafficNetwork::finalize(float minSpawnLength) {
    const int n = static_cast<int>(lanes.size());
    for (TrafficLane& l : lanes) {
        l.along.assign(l.points.size(), 0.0f);
        for (size_t i = 1; i < l.points.size(); ++i)
            l.along[i] = l.along[i - 1] + planar(l.points[i - 1], l.points[i]);
    }
    // This needs a second pass, because the successor check reads the lengths of other lanes,
    // which may come later in the list.
    for (TrafficLane& l : lanes) {
        std::erase_if(l.next, [&](int k) {
            return k < 0 || k >= n || lanes[static_cast<size_t>(k)].points.size() < 2 ||
                   lanes[static_cast<size_t>(k)].length() <= 0;
        });
        if (l.points.size() < 2 || l.length() <= 0) l.next.clear();
        l.spawnable =
            l.spawnable && !l.connector && l.points.size() >= 2 && l.length() >= minSpawnLength;
    }
}

// Finds the last point at or before `s`. With `along` {0, 10, 25}, s = 10 gives segment 1, and s =
// 25 would give 2 but is clamped to 1, the last segment. The lane must have at least two points,
// or the clamp's bounds cross.
int TrafficNetwork::segmentAt(const TrafficLane& l, float s) const {
    const auto it = std::upper_bound(l.along.begin(), l.along.end(), s);
    const int i = static_cast<int>(it - l.along.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(l.points.size()) - 2);
}

Vector3 TrafficNetwork::pointAt(int lane, float s) const {
    if (!valid(lane)) return {};
    const TrafficLane& l = lanes[static_cast<size_t>(lane)];
    if (l.points.size() < 2) return l.points.empty() ? Vector3{} : l.points.front();
    s = std::clamp(s, 0.0f, l.length());
    const int i = segmentAt(l, s);
    const float span = l.along[static_cast<size_t>(i) + 1] - l.along[static_cast<size_t>(i)];
    // Two points at the same planar place give a span of 0, which must not be divided by.
    const float t = span > 0 ? (s - l.along[static_cast<size_t>(i)]) / span : 0.0f;
    return Vector3::lerpUnclamped(l.points[static_cast<size_t>(i)],
                                  l.points[static_cast<size_t>(i) + 1], t);
}

Vector3 TrafficNetwork::tangentAt(int lane, float s) const {
    if (!valid(lane)) return {0, 0, 1};
    const TrafficLane& l = lanes[static_cast<size_t>(lane)];
    if (l.points.size() < 2) return {0, 0, 1};
    const int i = segmentAt(l, std::clamp(s, 0.0f, l.length()));
    const Vector3& a = l.points[static_cast<size_t>(i)];
    const Vector3& b = l.points[static_cast<size_t>(i) + 1];
    const Vector3 d{b.x - a.x, 0, b.z - a.z};
    const float m = d.magnitude();
    return m > 1e-6f ? d / m : Vector3{0, 0, 1};
}

float TrafficNetwork::project(int lane, const Vector3& p, float hint) const {
    if (!valid(lane)) return 0;
    const TrafficLane& l = lanes[static_cast<size_t>(lane)];
    if (l.points.size() < 2) return 0;
    const int centre = segmentAt(l, std::clamp(hint, 0.0f, l.length()));
    const int last = static_cast<int>(l.points.size()) - 2;
    float best = 1e30f, bestS = hint;
    // The window runs from two segments behind the hint to four ahead, so a lane that passes close
    // to itself further on cannot capture the car. A hint far from the true place gives the best
    // point of the window, not of the lane.
    for (int i = std::max(0, centre - 2); i <= std::min(last, centre + 4); ++i) {
        const Vector3& a = l.points[static_cast<size_t>(i)];
        const Vector3& b = l.points[static_cast<size_t>(i) + 1];
        const float abx = b.x - a.x, abz = b.z - a.z;
        const float len2 = abx * abx + abz * abz;
        float t = len2 > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float dx = a.x + abx * t - p.x, dz = a.z + abz * t - p.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < best) {
            best = d2;
            bestS = l.along[static_cast<size_t>(i)] +
                    t * (l.along[static_cast<size_t>(i) + 1] - l.along[static_cast<size_t>(i)]);
        }
    }
    return bestS;
}

float TrafficNetwork::totalLength() const {
    float sum = 0;
    for (const TrafficLane& l : lanes)
        sum += l.length();
    return sum;
}

}  // namespace traffic
