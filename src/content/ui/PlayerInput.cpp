/*
 * Attaches the three input readers first and the game loop last, without checking whether the car
 * already has any of them.
 */
#include "content/ui/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "game/flow/MyGame.h"
#include "game/player/InputClavier.h"
#include "game/player/InputGyro.h"
#include "game/player/InputTactil.h"

namespace content {

void addPlayerInput(hv::GameObject& car) {
    car.addComponent<game::InputTactil>();
    car.addComponent<game::InputClavier>();
    car.addComponent<game::InputGyro>();
    car.addComponent<game::MyGame>();
}

}  // namespace content
