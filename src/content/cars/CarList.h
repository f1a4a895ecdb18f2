#pragma once

#include <string>
#include <vector>

#include "content/cars/CarBlueprint.h"
#include "engine/core/Engine.h"

namespace content {

/// The cars of the garage in garage order: position n is car number n + 1, spawned in the world
/// from "car/Car" + number and shown in the menu and garage from "carModel/Car" + number.
/// Cars 1 to 4 are owned from the start, the star cars cost their StarToUnlock, the video car
/// (Price not 0) is unlocked by a rewarded video, and "car9" is the reward for rating the game.
const std::vector<CarBlueprint>& garageCars();

/// "car/Car" + number and "carModel/Car" + number.
std::string carPath(int number);
std::string carModelPath(int number);

/// Registers the driving cars from number 2 on ("car/Car1" is the patrol car's own) and the
/// showcase model of every car.
void registerCarList(hv::Engine& engine);

}  // namespace content
