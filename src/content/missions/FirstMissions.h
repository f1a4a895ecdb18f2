#pragma once

#include "engine/core/Engine.h"

namespace content::missions {

/// Registers the templates of the first missions, laid out on the world's roads: the emergency
/// runs 1 (car accident) and 20 (crashed plane), the checkpoint patrols 4 (around the church,
/// through cones), 16 (the temple slalom), 10 and 22 (high speed on the long straight, grass
/// beside the road), and 25 (the west bank road blocked by nine objects). Also registers the
/// art and sounds they share.
void registerFirstMissions(hv::Engine& engine);

}  // namespace content::missions
