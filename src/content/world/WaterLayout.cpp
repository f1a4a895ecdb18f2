/*
 * Holds the course of the rivers and the lake and answers how far a point is from them. The
 * constructor samples each river's curve once at water level and files the samples in a spatial
 * index, which river queries search; the lake is worked out from its ellipse. Both meet in
 * shoreDistance(), on which isWater() rests.
 */
#include "content/world/WaterLayout.h"

#include <algorithm>
#include <cmath>

#include "content/world/WorldBounds.h"
#include "engine/math/Mathf.h"
#include "game/world/CubicSpline.h"

namespace content::world {

namespace {
const hv::Color kUpstream{0.55f, 0.75f, 0.85f, 1};
const hv::Color kMiddle{0.45f, 0.7f, 0.8f, 1};
const hv::Color kDownstream{0.4f, 0.62f, 0.72f, 1};
}  // namespace

WaterLayout::WaterLayout() {
    // From the northern hills down the west of the world into the lake, and out of the lake to
    // the south. Each piece's first handle continues the previous piece's last one.
    rivers_ = {
        {"RiverNorth",
         {{{-700, 1560}, 30, kUpstream},
          {{-820, 1150}, 30, kUpstream},
          {{-620, 800}, 30, kMiddle},
          {{-740, 450}, 30, kMiddle}},
         30},
        {"RiverMiddle",
         {{{-740, 450}, 30, kMiddle},
          {{-860, 100}, 30, kMiddle},
          {{-700, -200}, 30, kDownstream},
          {{-860, -680}, 34, kDownstream}},
         30},
        {"RiverSouth",
         {{{-880, -930}, 34, kDownstream},
          {{-900, -1150}, 30, kDownstream},
          {{-1040, -1300}, 30, kDownstream},
          {{-1000, -1560}, 30, kDownstream}},
         30},
    };
    // The river ends at z -680 and -930 both fall inside this ellipse, whose shore crosses its z
    // axis at -650 and -950, so the lake closes the gap between them.
    lake_ = {{-850, -800}, {190, 150}};

    index_ = std::make_unique<SegmentIndex>(-kWorldHalf - 100, -kWorldHalf - 100,
                                            2 * kWorldHalf + 200, 50.0f);
    lines_.reserve(rivers_.size());
    for (const RiverPiece& r : rivers_) {
        // The curve gets its control points directly through cp, so its list of objects stays
        // empty.
        std::vector<hv::Ref<hv::GameObject>> none;
        game::CubicSpline curve(none, r.segment, 1, true);
        for (const RiverControl& c : r.controls)
            curve.cp.push_back({c.position.x, kWaterLevel, c.position.y});
        lines_.push_back(curve.GetCubicPoints());
    }
    for (size_t i = 0; i < lines_.size(); ++i)
        index_->addPath(static_cast<int>(i), lines_[i]);
}

float WaterLayout::riverDistance(Vec2 p, float maxDistance) const {
    const SegmentIndex::Hit h = index_->nearest(p, maxDistance);
    return h.path < 0 ? hv::mathf::INF : h.distance;
}

float WaterLayout::lakeShoreDistance(Vec2 p) const {
    const Vec2 d = p - lake_.center;
    const float nx = d.x / lake_.radii.x, nz = d.y / lake_.radii.y;
    const float r = std::sqrt(nx * nx + nz * nz);
    // At the centre there is no bearing and the division below would fail; the shorter half-axis
    // is the true distance there.
    if (r < 1e-5f) return -std::min(lake_.radii.x, lake_.radii.y);
    // Distance along the ray from the centre, in world units at that bearing.
    const float radiusThere = d.magnitude() / r;
    // At 95 along x from the centre, r is 0.5 and radiusThere 190, giving -95.
    return (r - 1) * radiusThere;
}

bool WaterLayout::isWater(Vec2 p) const {
    return shoreDistance(p) < 0;
}

float WaterLayout::shoreDistance(Vec2 p, float reach) const {
    // The index measures from the centre line, so the search widens by the shore's half-width: 30
    // + 40 = 70 by default. A miss stays infinite after the subtraction, and the lake then
    // decides.
    const float river = riverDistance(p, profile_.shoreHalfWidth + reach) - profile_.shoreHalfWidth;
    return std::min(river, lakeShoreDistance(p));
}

}  // namespace content::world
