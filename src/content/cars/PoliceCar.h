#pragma once

#include "content/cars/CarBlueprint.h"
#include "engine/core/GameObject.h"

namespace game {
class CarInfo;
}

namespace content {

/// Builds one police car from `spec` as a new root object named "Car" (the caller renames or
/// places it): body on layer 8 tagged "Player", rigid body and raycast wheels, the car's
/// game components (CarPhysics, FlipHelper, GyroManage, PlayerMove), drawn wheels, a roof light
/// bar and grille lights with two Gyrophare bars of red, white and blue flares, a Siren, the
/// "InterieurCam" seat point and the "TopWater" water sensor. Its origin lies on the ground
/// under the middle of the wheelbase when it rests on its wheels (the blob shadow casts from
/// there). Call it inside a template factory (a build), so every component awakes complete.
hv::GameObject* buildPoliceCar(const CarBlueprint& spec);

/// Copies the garage record data of `spec` into `info` (the body material is left alone).
void applyCarInfo(game::CarInfo& info, const CarBlueprint& spec);

}  // namespace content
