#pragma once

#include "content/report/ReportSection.h"
#include "engine/core/Engine.h"

namespace content {

/// Registers one template per civilian car model ("traffic/Saloon", "traffic/Hatchback",
/// "traffic/Van", "traffic/Pickup", "traffic/Lorry") and the traffic's engine sound. Each car
/// is tagged "TrafficCar": a kinematic body with its hull collider, the traffic driver, the
/// game's TSSimpleCar, an engine sound, four wheels with the colliders they get after a crash,
/// and lamps. Each new car of a model takes the next of the traffic's paints.
void registerTrafficCars(hv::Engine& engine);

/// The "traffic" section of the headless runner's report: cars wanted, in the pool, on the
/// road, crashed, placed and taken away so far (null without a traffic system).
ReportSection trafficReportSection();

}  // namespace content
