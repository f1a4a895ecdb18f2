#include "game/menu/CarMenu.h"

#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/player/CarInfo.h"

namespace game {

std::string CarMenu::modelPath(int carNumber) {
    return "carModel/Car" + std::to_string(carNumber);
}

void CarMenu::awake() {
    hv::Transform& own = transform();
    hv::GameObject* car =
        hv::instantiate(modelPath(Config::CAR), own.position(), own.rotation(), own.parent());
    if (!car) return;
    // instantiate with a parent keeps the given world pose; set it again in local terms so the
    // car matches the marker exactly.
    car->transform().setLocalPosition(own.localPosition());
    car->transform().setLocalRotation(own.localRotation());
    if (CarInfo* info = car->getComponent<CarInfo>(); info && info->canColor && info->MainTexture)
        info->MainTexture->setColor(Config::COLORCAR);
    car->transform().setLocalScale(own.localScale());
    car->name = "Player";
}

}  // namespace game
