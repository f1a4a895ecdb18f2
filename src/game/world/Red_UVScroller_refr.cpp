/*
 * Sums frame time multiplied by speed into an offset and writes it to two texture layers of one
 * material. Enabling resets the sum, and the renderer is looked up whenever the stored ref is
 * empty.
 */
#include "game/world/Red_UVScroller_refr.h"

#include "engine/core/Time.h"

namespace game {

hv::Material* Red_UVScroller_refr::target() {
    // onEnable comes before start: the renderer is looked up then already.
    if (!renderer_.get()) renderer_ = gameObject().getComponent<hv::Renderer>();
    hv::Renderer* r = renderer_.get();
    // The sign is tested before the cast below, where a negative slot would wrap to a huge index.
    if (!r || targetMaterialSlot < 0) return nullptr;
    return r->materialAt(static_cast<size_t>(targetMaterialSlot)).get();
}

void Red_UVScroller_refr::setOffsets(hv::Vector2 o) {
    if (hv::Material* m = target()) {
        m->setTextureOffset(kDistort, o);
        m->setTextureOffset(kRefraction, o);
    }
}

void Red_UVScroller_refr::onEnable() {
    scrollX_ = 0;
    scrollY_ = 0;
    setOffsets({0, 0});
}

void Red_UVScroller_refr::start() {
    renderer_ = gameObject().getComponent<hv::Renderer>();
}

void Red_UVScroller_refr::update() {
    const float dt = hv::Time::deltaTime();
    scrollX_ += dt * speedX;
    scrollY_ += dt * speedY;
    setOffsets({scrollX_, scrollY_});
}

}  // namespace game
