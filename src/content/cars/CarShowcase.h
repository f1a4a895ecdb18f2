#pragma once

#include "content/cars/CarBlueprint.h"
#include "engine/core/GameObject.h"

namespace content {

/// Builds the showcase model of a car ("carModel/Car" + number) as a new root object named
/// "Car": the same body, wheels and roof bar as the driving car, with its garage record
/// (CarInfo, whose MainTexture is the paint of the body) and no physics, driving, lights or
/// sound. Its origin lies on the ground under the middle of the wheelbase, as the driving
/// car's does. Call it inside a template factory.
hv::GameObject* buildCarModel(const CarBlueprint& spec);

}  // namespace content
