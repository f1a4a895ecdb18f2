/*
 * Turns the picked car by its rate times the frame time: at 30 degrees per second, a frame of 0.02
 * seconds turns it 0.6 degrees.
 */
#include "game/menu/RotateYMenu.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateYMenu::SetCarActive(int i) {
    if (i >= 0 && i <= 2) active_ = i;
}

hv::GameObject* RotateYMenu::activeCar() const {
    switch (active_) {
        case 0:
            return Car1.get();
        case 1:
            return Car2.get();
        case 2:
            return Car3.get();
        // Reached with -1, before any pick.
        default:
            return nullptr;
    }
}

void RotateYMenu::update() {
    if (hv::GameObject* car = activeCar())
        car->transform().rotate({0, rotationSpeedInit * hv::Time::deltaTime(), 0});
}

}  // namespace game
