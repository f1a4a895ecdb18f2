#pragma once

#include "engine/core/Engine.h"

namespace content::missions {

/// Registers the templates of the radar missions on the world's roads, each with its speeding
/// car, its escape route and two bonus stars along it: 2 (a sports saloon past Radar1 on the
/// long straight), 9 (a pickup past Radar2 on the ring), 15 (a hot hatchback past Radar3 on the
/// avenue) and 21 (a sports saloon running the red light at the village crossing).
void registerRadarMissions(hv::Engine& engine);

}  // namespace content::missions
