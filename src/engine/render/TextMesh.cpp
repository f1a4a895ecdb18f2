/*
 * Registers the text with the render system while enabled, doing nothing when none is found.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderSystem.h"

namespace hv {

void TextMesh::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void TextMesh::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
