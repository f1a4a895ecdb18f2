#pragma once

#include <vector>

#include "content/world/PathGeometry.h"
#include "content/world/WaterLayout.h"

namespace content::world {

/// A round hill (or hollow, with a negative height) added to the rolling land.
struct Hill {
    Vec2 center;
    float radius;
    float height;
};

/// A rectangle levelled to one height (airfield, yards, squares), turned by `yawDeg`.
struct FlatZone {
    const char* name;
    Vec2 center;
    Vec2 halfSize;
    float yawDeg = 0;
    float fade = 40;     ///< width of the blend back into the land
    float strength = 1;  ///< 1 flat, less keeps some of the land's relief
};

/// The land before the roads are cut in: rolling hills from a few sums of sines and value
/// noise, named hills, a band levelled at the height of the northern straight, river valleys
/// and the lake basin, levelled zones, and a rim of higher hills outside the playable square.
/// Deterministic: the same point always gives the same height.
class TerrainShape {
public:
    explicit TerrainShape(const WaterLayout& water);

    /// Height of the land at (x, z), before roads.
    float natural(float x, float z) const;
    /// The rolling land and hills only (no water, zones or rim).
    float relief(float x, float z) const;

    const std::vector<Hill>& hills() const { return hills_; }
    const std::vector<FlatZone>& zones() const { return zones_; }
    const WaterLayout& water() const { return water_; }
    /// Height at which the northern straight runs (the car's default spawn sits on it).
    static constexpr float kNorthBandHeight = 37.5f;
    static constexpr float kNorthBandZ = 1202;

private:
    float beforeZones(float x, float z) const;
    float carveWater(float x, float z, float h) const;

    const WaterLayout& water_;
    std::vector<Hill> hills_;
    std::vector<FlatZone> zones_;
    std::vector<float> zoneHeights_;
};

/// Smooth lattice noise in about -1..1, period-free; deterministic.
float valueNoise(float x, float z);

}  // namespace content::world
