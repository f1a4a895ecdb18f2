#include "game/world/BillboardLook.h"

#include "engine/core/Transform.h"

namespace game {

void BillboardLook::awake() {
    cam = hv::Camera::main();
}

void BillboardLook::update() {
    // Sprites made before the scene's camera find it on their first frame instead.
    if (!cam.get()) cam = hv::Camera::main();
    const hv::Camera* c = cam.get();
    if (!c) return;
    const hv::Transform& view = c->transform();
    transform().setRotation(hv::Quaternion::lookRotation(view.forward(), view.up()));
}

}  // namespace game
