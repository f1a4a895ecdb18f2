/*
 * Computes road heights from the terrain in one pass over the nodes and one over the edges. Node
 * heights come first because every edge is later bent to meet them. Each edge then samples the
 * land, replaces stretches over water with a straight ramp, smooths the result, pins its ends and
 * finally lifts the decks; each step works on the output of the one before. Only y, the lengths
 * and the bridge list change, so the plan of the roads stays as it was.
 */
#include "content/world/RoadHeights.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/WorldBounds.h"

namespace content::world {

namespace {
constexpr float kSmoothHalfWindow = 40;  // units along the road on each side
constexpr float kBridgeMargin = 12;      // deck continues this far beyond the valley

// Mean of the land at the node and at eight points 12 units around it, so one bump does not set
// the height of a whole junction.
float nodeHeight(const TerrainShape& shape, Vec2 p) {
    float sum = shape.natural(p.x, p.y);
    int n = 1;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        sum += shape.natural(p.x + 12 * std::cos(a), p.y + 12 * std::sin(a));
        ++n;
    }
    return sum / static_cast<float>(n);
}

/// True where the land is shaped by water (its valley or basin).
bool inValley(const WaterLayout& w, Vec2 p) {
    const WaterProfile& pr = w.profile();
    return w.riverDistance(p, pr.shoreHalfWidth + pr.bankWidth + 20) <
               pr.shoreHalfWidth + pr.bankWidth ||
           w.lakeShoreDistance(p) < pr.bankWidth;
}
}  // namespace

void assignRoadHeights(RoadGraph& roads, const TerrainShape& shape) {
    auto& nodes = roads.mutableNodes();
    for (RoadNode& n : nodes)
        n.position.y = nodeHeight(shape, flat(n.position));

    const WaterLayout& water = shape.water();
    for (RoadEdge& e : roads.mutableEdges()) {
        const size_t n = e.points.size();
        e.along = cumulativeLength(e.points);
        std::vector<float> raw(n);
        std::vector<char> valley(n), wet(n);
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = flat(e.points[i]);
            raw[i] = shape.natural(p.x, p.y);
            valley[i] = inValley(water, p);
            wet[i] = water.isWater(p);
        }
        // Bridges: runs of valley points that reach open water.
        e.bridges.clear();
        for (size_t i = 0; i < n;) {
            if (!valley[i]) {
                ++i;
                continue;
            }
            size_t j = i;
            bool crossesWater = false;
            while (j < n && valley[j])
                crossesWater |= wet[j++] != 0;
            // A bridge needs a point outside the valley on both sides to rest on. Valley runs
            // without water, or reaching an end of the edge, keep following the land.
            if (crossesWater && i > 0 && j < n) {
                const float h0 = raw[i - 1], h1 = raw[j];
                const float a0 = e.along[i - 1], a1 = e.along[j];
                // Straight line between the two banks: from height 10 at 100 to 14 at 140, the
                // point at 120 gets 12.
                for (size_t k = i; k < j; ++k)
                    raw[k] = h0 + (h1 - h0) * (e.along[k] - a0) / std::max(a1 - a0, 1e-3f);
                e.bridges.push_back({std::max(0.0f, e.along[i] - kBridgeMargin),
                                     std::min(e.length(), e.along[j - 1] + kBridgeMargin)});
            }
            i = j;
        }
        // Moving average along the road.
        std::vector<float> smooth(n);
        // lo and hi only move forward, so the whole edge is averaged in one sweep. The window
        // always holds point i itself, so hi - lo is at least 1.
        size_t lo = 0, hi = 0;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            while (hi < n && e.along[hi] <= e.along[i] + kSmoothHalfWindow)
                sum += raw[hi++];
            while (e.along[lo] < e.along[i] - kSmoothHalfWindow)
                sum -= raw[lo++];
            smooth[i] = static_cast<float>(sum / static_cast<double>(hi - lo));
        }
        // Pin the ends to the junction heights.
        const float startFix = nodes[static_cast<size_t>(e.from)].position.y - smooth.front();
        const float endFix = nodes[static_cast<size_t>(e.to)].position.y - smooth.back();
        const float len = std::max(e.length(), 1e-3f);
        // Each end's correction fades linearly to nothing at the other end: with 2 at the start
        // and -1 at the end, the middle moves by 0.5.
        for (size_t i = 0; i < n; ++i) {
            const float t = e.along[i] / len;
            e.points[i].y = smooth[i] + startFix * (1 - t) + endFix * t;
        }
        // Decks stay well above the water.
        for (const BridgeSpan& b : e.bridges)
            for (size_t i = 0; i < n; ++i)
                if (e.along[i] >= b.start && e.along[i] <= b.end)
                    e.points[i].y = std::max(e.points[i].y, kWaterLevel + kMinDeckAboveWater);
    }
    roads.finalize();
}

}  // namespace content::world
