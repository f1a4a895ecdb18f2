#pragma once

namespace hv {
class GameObject;
}

namespace content {

/// Adds the input components (touch router, keyboard, tilt reader) and the world's game loop
/// MyGame to the player's car `car`, which must already carry PlayerMove. The game loop takes
/// over the world scene's steps and the back key, so this belongs to the world's player car,
/// not to cars that only show or test the driving. Call it in the build that creates the car,
/// so the loop sets the opening step as the car is created.
void addPlayerInput(hv::GameObject& car);

}  // namespace content
