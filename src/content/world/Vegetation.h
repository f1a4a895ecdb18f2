#pragma once

#include <vector>

#include "content/art/SceneryModels.h"
#include "content/world/Scenery.h"
#include "content/world/WorldModel.h"

namespace content::world {

/// A wood: trees scattered in a circle, `density` trees per 1000 square units.
struct Wood {
    Vec2 center;
    float radius;
    float density;
    float pineShare;  ///< 0 all broad-leaved, 1 all pines
};

/// The world's woods, as data.
const std::vector<Wood>& woods();

/// Plants the woods, rows of trees along the country roads, hedges of bushes and the forests on
/// the hills beyond the playable square, keeping clear of roads, water, fields, levelled
/// zones and `out.clearings`. Deterministic.
void plantVegetation(const WorldModel& world, const art::ModelLibrary& lib, SceneryOut& out);

}  // namespace content::world
