#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/PathGeometry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content::world {

/// One control object of a river: planar position, half-width of water (its scale) and tint.
struct RiverControl {
    Vec2 position;
    float size = 30;
    hv::Color color = hv::Color::white();
};

/// A river piece drawn by one river mesh builder: a cubic curve over four controls, so that
/// pieces chained with aligned handles join smoothly.
struct RiverPiece {
    std::string name;
    std::vector<RiverControl> controls;
    int segment = 30;
};

/// An elliptical lake.
struct LakeShape {
    Vec2 center;
    Vec2 radii;  ///< half-axes along x and z of the shore line
};

/// Widths of the water's cross section (world units from the centre line or lake shore).
struct WaterProfile {
    float bedHalfWidth = 15;    ///< flat bed at kBedDepth below the surface
    float shoreHalfWidth = 30;  ///< where the banks rise through the water surface
    float bankWidth = 100;      ///< beyond the shore the banks blend into the land
    float bedDepth = 4;         ///< below the water surface
    float meshMargin = 4;       ///< the surface mesh reaches this far under the banks
};

/// The world's rivers and lake, as data, plus planar distance queries over their centre
/// lines (sampled with the same curve as the river meshes).
class WaterLayout {
public:
    WaterLayout();

    const std::vector<RiverPiece>& rivers() const { return rivers_; }
    const LakeShape& lake() const { return lake_; }
    const WaterProfile& profile() const { return profile_; }
    /// Centre-line samples of river piece i (at water level).
    const std::vector<hv::Vector3>& centreLine(size_t i) const { return lines_[i]; }

    /// Planar distance from p to the nearest river centre line (infinite beyond `maxDistance`).
    float riverDistance(Vec2 p, float maxDistance = 400) const;
    /// Signed distance to the lake shore: negative inside the lake (approximate for ellipses,
    /// exact on the axes).
    float lakeShoreDistance(Vec2 p) const;
    /// True when p lies on open water (inside the shore line of a river or the lake).
    bool isWater(Vec2 p) const;
    /// The nearest water of either kind, as a distance from its shore line (negative on water);
    /// rivers farther than `reach` beyond their shore read as infinitely far (a cheap query).
    float shoreDistance(Vec2 p, float reach = 40) const;

private:
    std::vector<RiverPiece> rivers_;
    LakeShape lake_;
    WaterProfile profile_;
    std::vector<std::vector<hv::Vector3>> lines_;
    std::unique_ptr<SegmentIndex> index_;
};

}  // namespace content::world
