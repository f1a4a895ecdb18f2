#pragma once

#include <vector>

#include "content/world/PathGeometry.h"
#include "content/world/WorldModel.h"
#include "engine/math/Color.h"

namespace content::world {

/// A cultivated field: a turned rectangle with a crop colour and furrows across it.
struct FieldParcel {
    Vec2 center;
    Vec2 halfSize;
    float yawDeg;
    hv::Color crop;
    float rowSpacing = 3;
};

/// The world's fields, as data.
const std::vector<FieldParcel>& fieldParcels();

/// The colour of the ground at a point: grass of varying tone, fields, dirt yards, gravel
/// squares, worn verges beside roads, rock on steep slopes and high hills, sand on shores and
/// mud under water. `roadWeight` is how much a road shaped the ground there (0..1).
hv::Color groundColor(const WorldModel& world, float x, float z, float roadWeight);

/// Colours of every sample of the ground grid, row by row (as TerrainData's heights).
std::vector<hv::Color32> groundColors(const WorldModel& world);

}  // namespace content::world
