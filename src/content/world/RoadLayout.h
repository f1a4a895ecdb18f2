#pragma once

#include "content/world/RoadGraph.h"

namespace content::world {

/// The world's road network in the plane (heights 0): the ring road, the long northern
/// straight and its links, the village grid with its signalled crossing, the country roads to
/// the lake, the farm, the bridge and the west bank, and the airfield's taxiway and runway.
RoadGraph buildRoadLayout();

/// Spacing of the centre-line samples (world units).
inline constexpr float kRoadSampleStep = 4;

}  // namespace content::world
