#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content::world {

/// Planar point (x, z) of the world.
using Vec2 = hv::Vector2;

inline Vec2 flat(const hv::Vector3& p) {
    return {p.x, p.z};
}

/// A path through `waypoints` whose inner corners are rounded with arcs of `radius` (smaller
/// where the legs are too short), sampled about every `step` units. Heights are 0.
std::vector<hv::Vector3> roundedPath(const std::vector<Vec2>& waypoints, float radius, float step);
/// A circle arc around `center` from `fromDeg` to `toDeg` (compass degrees: 0 is +z, 90 is +x),
/// sampled about every `step` units.
std::vector<hv::Vector3> arcPath(Vec2 center, float radius, float fromDeg, float toDeg, float step);
/// Cumulative planar length at each point.
std::vector<float> cumulativeLength(const std::vector<hv::Vector3>& points);

/// Nearest point of a polyline, measured in the plane.
struct PathHit {
    int segment = -1;    ///< index of the segment's first point; -1: no hit
    float t = 0;         ///< 0..1 along the segment
    float distance = 0;  ///< planar distance
    Vec2 point;
};
PathHit nearestOnPath(const std::vector<hv::Vector3>& points, Vec2 p);

/// Uniform grid of buckets over polyline segments, for nearest-segment queries on large
/// worlds. Items are (path, segment) pairs of the paths added.
class SegmentIndex {
public:
    SegmentIndex(float minX, float minZ, float size, float cellSize);

    /// Adds every segment of path number `pathId` (the caller keeps the points alive).
    void addPath(int pathId, const std::vector<hv::Vector3>& points);

    struct Hit {
        int path = -1;
        int segment = -1;
        float t = 0;
        float distance = 0;
        Vec2 point;
    };
    /// Nearest segment within `maxDistance` of p; path = -1 when none.
    Hit nearest(Vec2 p, float maxDistance) const;
    /// Calls fn(path, segment) for the segments in the cells touched by the square of
    /// half-side r around p (a segment may be reported more than once).
    template <class Fn>
    void forEachNear(Vec2 p, float r, Fn&& fn) const {
        const int x0 = cellOf(p.x - r - minX_), x1 = cellOf(p.x + r - minX_);
        const int z0 = cellOf(p.y - r - minZ_), z1 = cellOf(p.y + r - minZ_);
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx)
                for (const Item& it : cells_[static_cast<size_t>(cz * cells_n_ + cx)])
                    fn(it.path, it.segment);
    }

private:
    struct Item {
        int path;
        int segment;
    };
    int cellOf(float v) const;

    float minX_, minZ_, cellSize_;
    int cells_n_;
    std::vector<std::vector<Item>> cells_;
    std::vector<const std::vector<hv::Vector3>*> paths_;
};

}  // namespace content::world
