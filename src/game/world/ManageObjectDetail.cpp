/*
 * On a refresh tick, one car-to-anchor distance is compared with the scaled limit, and a change of
 * side goes to setGroup, which records it and applies it to the live members.
 */
#include "game/world/ManageObjectDetail.h"

#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace game {

void ManageObjectDetail::start() {
    player = hv::GameObject::find("Player");
    // A member inactive at start stays so until the group has been hidden and shown again.
    isActive = true;
}

void ManageObjectDetail::update() {
    if (!Config::refreshObjectQuality) return;
    if (!player) player = hv::GameObject::find("Player");
    const hv::GameObject* car = player.get();
    if (!car) return;
    const float d = Utils::DistanceFast(car->transform().position(), transform().position());
    const float limit = Config::ObjectDistance * DistanceMult;
    if (!isActive && d < limit)
        setGroup(true);
    else if (isActive && d >= limit)
        setGroup(false);
}

void ManageObjectDetail::setGroup(bool on) {
    isActive = on;
    for (const hv::Ref<hv::GameObject>& ref : allActive)
        if (hv::GameObject* obj = ref.get()) obj->setActive(on);
}

}  // namespace game
