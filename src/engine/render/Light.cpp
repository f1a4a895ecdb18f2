/*
 * Registers lights with the RenderSystem on enable and removes them on disable, if a system
 * exists.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace hv {

void Light::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void Light::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
