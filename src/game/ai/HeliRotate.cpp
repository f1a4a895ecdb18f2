/*
 * Spins a rotor by its speed times the frame time, independent of frame rate.
 */
#include "game/ai/HeliRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void HeliRotate::setSpeed(float one) {
    // Based on the initial speed, so repeated commands do not add up: 400 + 200 × 0.5 = 500.
    rotationSpeed = rotationSpeedInit + gain_ * one;
}

void HeliRotate::start() {
    rotationSpeed = rotationSpeedInit;
}

void HeliRotate::update() {
    transform().rotate(axis_, rotationSpeed * hv::Time::deltaTime());
}

}  // namespace game
