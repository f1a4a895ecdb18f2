#pragma once

#include "content/world/RoadGraph.h"
#include "content/world/TerrainShape.h"

namespace content::world {

/// Gives every node and centre-line point of `roads` its height: the land's height smoothed
/// along the road (so grades stay gentle), pinned at the junctions so that joining roads meet,
/// and carried straight across valleys where a road crosses water (those stretches become the
/// edge's bridges). Rebuilds the graph's index.
void assignRoadHeights(RoadGraph& roads, const TerrainShape& shape);

/// Height of a bridge deck above the land it leaves at its ends is never less than this above
/// the water.
inline constexpr float kMinDeckAboveWater = 8;

}  // namespace content::world
