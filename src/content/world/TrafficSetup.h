#pragma once

#include "content/world/WorldModel.h"
#include "engine/core/GameObject.h"

namespace content::world {

/// Puts the world's traffic on `container` ("TrafficCarsContainer"): the traffic system over
/// the world's lanes with the civilian car templates, its signals read from the lamps of the
/// crossing "TrafficLights" (when the scene has it), and its density kept by the quality.
void buildTraffic(const WorldModel& model, hv::GameObject& container);

}  // namespace content::world
