#pragma once

#include "engine/core/Engine.h"

namespace content::missions {

/// Registers the helicopter chases, each a course of waypoints over the roads ending at the
/// village's parking lot: 3 from the airfield (a loop over the apron, the east road and the
/// main road into the village), 14 from the lake road (past the farm and up the avenue), 24
/// from the north connector (the long straight, the north-west link and the ring). Also the
/// police helicopter's art and sounds.
void registerHeliMissions(hv::Engine& engine);

}  // namespace content::missions
