/*
 * Registers the flare with the render system while enabled, if one exists.
 */
#include "engine/render/LensFlare.h"

#include "engine/render/RenderSystem.h"

namespace hv {

void LensFlare::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void LensFlare::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
