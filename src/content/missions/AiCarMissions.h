#pragma once

#include "engine/core/Engine.h"

namespace content::missions {

/// Registers the templates of the missions driven against AI cars, on the world's roads: the
/// escorts 5 (from the village along the main road to the airfield) and 17 (round the south of
/// the ring), the race 6 (a lap of the ring road from its south side), the wrong-way crossing
/// of the long bridge 11, and the gangster chases 12 (north from the ring's west side) and 13
/// (south from it, past the lake).
void registerAiCarMissions(hv::Engine& engine);

}  // namespace content::missions
