#pragma once

#include "content/cars/CarBlueprint.h"
#include "content/report/ReportSection.h"
#include "engine/core/Engine.h"

namespace content {

/// Registers the player's cars ("car/Car1"), their sounds ("sound/siren-wail",
/// "sound/siren-yelp", "sound/siren-hilo", "sound/camera-zoom"), the water splash
/// ("fx/WaterSplash") and the sandbox scene "TestGround".
void registerCars(hv::Engine& engine);

/// The patrol car of the garage's first slot.
CarBlueprint patrolCarBlueprint();

/// The report's "player" section: the car "Player" (position, heading in degrees, speed from
/// CarPhysics, and the vehicle controller's motor, steer and brake inputs), or null.
ReportSection playerReportSection();

}  // namespace content
