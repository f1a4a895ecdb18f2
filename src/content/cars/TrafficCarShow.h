#pragma once

#include "engine/core/Engine.h"

namespace content {

/// "TrafficCars": the civilian cars of the traffic side by side on a flat field, each held by
/// its brake (brake lights lit), with a camera on their front quarter; `night` in the scene's
/// name ("TrafficCarsNight") shows them with their headlights on.
void registerTrafficCarShow(hv::Engine& engine);

}  // namespace content
