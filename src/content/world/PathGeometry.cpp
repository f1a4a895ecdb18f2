/*
 * Turns waypoint lists and arcs into sampled polylines, measures them, and finds the polyline
 * segment nearest to a point. The work is done in the (x, z) plane: a Vec2's y holds world z, and
 * generated points have height 0. nearestOnPath scans one polyline, while SegmentIndex files the
 * segments of many paths in grid cells so that a query visits only the cells around it. The index
 * keeps pointers to the point vectors passed to addPath, so those vectors must stay alive and at
 * the same address for as long as queries run.
 */
#include "content/world/PathGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace content::world {

namespace {
// Positive when b lies counter-clockwise of a in (x, z); paired with the dot product it gives the
// signed turn angle.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Splits a to b into equal pieces no longer than step: a length of 25 with step 10 gives three
// pieces of about 8.33. When out already holds points, its last one is taken to be a, so a is
// skipped and joints are not doubled.
void appendLine(std::vector<hv::Vector3>& out, Vec2 a, Vec2 b, float step) {
    const float len = (b - a).magnitude();
    if (len < 1e-3f) {  // nothing between a and b
        if (out.empty()) out.push_back({a.x, 0, a.y});
        return;
    }
    const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    for (int i = (out.empty() ? 0 : 1); i <= n; ++i) {
        const Vec2 p = a + (b - a) * (static_cast<float>(i) / n);
        out.push_back({p.x, 0, p.y});
    }
}

/// Closest point of segment ab to p.
void closestOnSegment(Vec2 a, Vec2 b, Vec2 p, float& t, Vec2& q) {
    const Vec2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A zero-length segment has no direction to project on, so it answers with a itself instead of
    // dividing by zero.
    t = len2 > 0 ? hv::mathf::clamp01(Vec2::dot(p - a, ab) / len2) : 0.0f;
    q = a + ab * t;
}
}  // namespace

std::vector<hv::Vector3> roundedPath(const std::vector<Vec2>& w, float radius, float step) {
    std::vector<hv::Vector3> out;
    if (w.size() < 2) {
        if (!w.empty()) out.push_back({w[0].x, 0, w[0].y});
        return out;
    }
    // The end of what has been emitted so far: the start, a straight-through waypoint, or the
    // point where the last arc ended.
    Vec2 cursor = w[0];
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        const Vec2 inDir = (w[i] - w[i - 1]).normalized();
        const Vec2 outDir = (w[i + 1] - w[i]).normalized();
        // Signed turn in radians: heading +z and then +x gives cross -1 and dot 0, so -90 degrees,
        // a clockwise turn.
        const float turn = std::atan2(cross(inDir, outDir), Vec2::dot(inDir, outDir));
        const float half = std::fabs(turn) * 0.5f;
        if (half < 1e-3f) {
            appendLine(out, cursor, w[i], step);
            cursor = w[i];
            continue;
        }
        // Keep the arc's tangent points inside both legs (half of each leg at most).
        const float legIn = (w[i] - cursor).magnitude();
        // The last leg has no corner after it and may be used whole.
        const float legOut = (w[i + 1] - w[i]).magnitude() * (i + 2 == w.size() ? 1.0f : 0.5f);
        float r = radius;
        float tangent = r * std::tan(half);
        const float maxTangent = std::min(legIn, legOut);
        // An arc that would overrun a leg shrinks instead: the tangent length is cut to the room
        // left and the radius follows from it, so the arc still touches both legs. legIn starts at
        // cursor, which leaves out what the previous corner used.
        if (tangent > maxTangent) {
            tangent = maxTangent;
            r = tangent / std::tan(half);
        }
        const Vec2 t0 = w[i] - inDir * tangent;
        const Vec2 t1 = w[i] + outDir * tangent;
        appendLine(out, cursor, t0, step);
        // Centre lies on the inner side of the turn.
        const float side = turn > 0 ? 1.0f : -1.0f;  // + : counter-clockwise in (x, z)
        // inDir turned a quarter towards the bend. For (0,0), (0,100), (100,100) with radius 20,
        // t0 is (0,80), the centre is (20,80) and the arc ends at (20,100), which is t1.
        const Vec2 normal{-inDir.y * side, inDir.x * side};
        const Vec2 c = t0 + normal * r;
        const float a0 = std::atan2(t0.y - c.y, t0.x - c.x);
        const float arcLen = r * std::fabs(turn);
        const int n = std::max(2, static_cast<int>(std::ceil(arcLen / step)));
        // Starts at 1 because appendLine has already put t0 in the list; the last step lands on
        // t1.
        for (int k = 1; k <= n; ++k) {
            const float a = a0 + turn * (static_cast<float>(k) / n);
            out.push_back({c.x + r * std::cos(a), 0, c.y + r * std::sin(a)});
        }
        cursor = t1;
    }
    appendLine(out, cursor, w.back(), step);
    return out;
}

// Sine goes to x and cosine to z because the angles are compass degrees. The sign of toDeg -
// fromDeg sets the direction of travel, and both end points are included.
std::vector<hv::Vector3> arcPath(Vec2 c, float radius, float fromDeg, float toDeg, float step) {
    std::vector<hv::Vector3> out;
    const float sweep = (toDeg - fromDeg) * hv::mathf::DEG2RAD;
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * radius / step)));
    for (int k = 0; k <= n; ++k) {
        const float a = fromDeg * hv::mathf::DEG2RAD + sweep * (static_cast<float>(k) / n);
        out.push_back({c.x + radius * std::sin(a), 0, c.y + radius * std::cos(a)});
    }
    return out;
}

// Heights are ignored, so raising or lowering points leaves these lengths unchanged. The result
// has one entry per point and starts at 0.
std::vector<float> cumulativeLength(const std::vector<hv::Vector3>& points) {
    std::vector<float> out(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        out[i] = out[i - 1] + (flat(points[i]) - flat(points[i - 1])).magnitude();
    return out;
}

// Scans every segment and keeps the first of equal distances. With fewer than two points the
// result has segment -1 and an infinite distance.
PathHit nearestOnPath(const std::vector<hv::Vector3>& points, Vec2 p) {
    PathHit best;
    best.distance = hv::mathf::INF;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float t;
        Vec2 q;
        closestOnSegment(flat(points[i]), flat(points[i + 1]), p, t, q);
        const float d = (q - p).magnitude();
        if (d < best.distance) best = {static_cast<int>(i), t, d, q};
    }
    return best;
}

// The grid is square and rounds up to cover size: 100 units with cells of 40 give 3 cells a side,
// 9 in all. cells_n_ has to stay declared before cells_, whose size is computed from it.
SegmentIndex::SegmentIndex(float minX, float minZ, float size, float cellSize)
    : minX_(minX),
      minZ_(minZ),
      cellSize_(cellSize),
      cells_n_(std::max(1, static_cast<int>(std::ceil(size / cellSize)))),
      cells_(static_cast<size_t>(cells_n_ * cells_n_)) {}

// v is measured from the grid's minimum. Values outside the grid fall into the rim cells, so with
// cells of 40 both -5 and 10 give cell 0.
int SegmentIndex::cellOf(float v) const {
    return std::clamp(static_cast<int>(std::floor(v / cellSize_)), 0, cells_n_ - 1);
}

void SegmentIndex::addPath(int pathId, const std::vector<hv::Vector3>& points) {
    if (static_cast<int>(paths_.size()) <= pathId) paths_.resize(static_cast<size_t>(pathId) + 1);
    paths_[static_cast<size_t>(pathId)] = &points;
    // A segment is listed in every cell its bounding box touches. The cell holding its closest
    // point to a query is therefore always among them, which lets nearest() drop cells by distance
    // alone.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = flat(points[i]), b = flat(points[i + 1]);
        const int x0 = cellOf(std::min(a.x, b.x) - minX_), x1 = cellOf(std::max(a.x, b.x) - minX_);
        const int z0 = cellOf(std::min(a.y, b.y) - minZ_), z1 = cellOf(std::max(a.y, b.y) - minZ_);
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx)
                cells_[static_cast<size_t>(cz * cells_n_ + cx)].push_back(
                    {pathId, static_cast<int>(i)});
    }
}

SegmentIndex::Hit SegmentIndex::nearest(Vec2 p, float maxDistance) const {
    // The ground asks this for every sample, so only the cells holding segments are visited,
    // nearest first, and a cell wholly farther than the best hit so far ends the search. The
    // answer is the scan's in row order: among hits at one distance the first in that order
    // wins (a junction's shared end point).
    const int x0 = cellOf(p.x - maxDistance - minX_), x1 = cellOf(p.x + maxDistance - minX_);
    const int z0 = cellOf(p.y - maxDistance - minZ_), z1 = cellOf(p.y + maxDistance - minZ_);
    const int across = x1 - x0 + 1;
    struct Cell {
        float gap2;  // squared distance from p to the cell
        int order;   // its place in the row scan
    };
    // Limit for the stack array; only cells that hold segments and lie within reach count towards
    // it.
    constexpr int kSorted = 64;
    std::array<Cell, kSorted> cells;
    const int count = across * (z1 - z0 + 1);
    // The cells of the rim also hold whatever lies beyond the grid: open on their outer side.
    auto gapAlong = [&](float v, float lo, int c) {
        const float below = c == 0 ? 0.0f : lo + static_cast<float>(c) * cellSize_ - v;
        const float above =
            c == cells_n_ - 1 ? 0.0f : v - (lo + static_cast<float>(c + 1) * cellSize_);
        return std::max({below, 0.0f, above});
    };
    auto gap2 = [&](int cx, int cz) {
        const float dx = gapAlong(p.x, minX_, cx), dz = gapAlong(p.y, minZ_, cz);
        return dx * dx + dz * dz;
    };
    const float reach2 = maxDistance * maxDistance;
    int filled = 0;
    bool sorted = true;
    for (int i = 0; i < count && sorted; ++i) {
        // The row-scan number unpacks to column and row: with across = 3, order 4 is column 1 of
        // row 1, counted from x0 and z0.
        const int cx = x0 + i % across, cz = z0 + i / across;
        if (cells_[static_cast<size_t>(cz * cells_n_ + cx)].empty()) continue;
        const float g = gap2(cx, cz);
        if (g > reach2) continue;
        if (filled == kSorted)
            sorted = false;  // too many to sort on the stack: scan them all in row order
        else
            cells[static_cast<size_t>(filled++)] = {g, i};
    }
    if (sorted)
        std::sort(cells.begin(), cells.begin() + filled, [](const Cell& a, const Cell& b) {
            return a.gap2 < b.gap2 || (a.gap2 == b.gap2 && a.order < b.order);
        });
    const int visits = sorted ? filled : count;

    Hit best;
    float best2 = maxDistance * maxDistance;
    long long bestKey = -1;
    for (int i = 0; i < visits; ++i) {
        const int order = sorted ? cells[static_cast<size_t>(i)].order : i;
        const int cx = x0 + order % across, cz = z0 + order / across;
        // Strictly greater, so a cell exactly as far as the best hit is still visited and can take
        // part in a tie.
        if ((sorted ? cells[static_cast<size_t>(i)].gap2 : gap2(cx, cz)) > best2) {
            if (sorted) break;  // every later cell is at least as far
            continue;
        }
        const auto& items = cells_[static_cast<size_t>(cz * cells_n_ + cx)];
        for (size_t k = 0; k < items.size(); ++k) {
            const Item& it = items[k];
            const auto& pts = *paths_[static_cast<size_t>(it.path)];
            float t;
            Vec2 q;
            closestOnSegment(flat(pts[static_cast<size_t>(it.segment)]),
                             flat(pts[static_cast<size_t>(it.segment) + 1]), p, t, q);
            const float d2 = (q - p).sqrMagnitude();
            // Cell order in the high half and position in the bucket in the low half, so ties
            // resolve the same way whatever order the cells are visited in.
            const long long key = static_cast<long long>(order) << 32 | static_cast<long long>(k);
            // best2 starts at the squared limit, so the path < 0 test is what admits a first hit
            // lying exactly at maxDistance.
            if (d2 < best2 || (d2 == best2 && (best.path < 0 || key < bestKey))) {
                best2 = d2;
                bestKey = key;
                best = {it.path, it.segment, t, 0, q};
            }
        }
    }
    // The root is taken once, here; a miss reports maxDistance with path -1.
    best.distance = best.path < 0 ? maxDistance : std::sqrt(best2);
    return best;
}

}  // namespace content::world
