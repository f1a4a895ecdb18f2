/*
 * Finds the mesh a renderer draws and its world box through a remembered filter, and lists the
 * renderer with the render system while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/TransformMatrix.h"

namespace hv {

MeshFilter* MeshRenderer::meshFilter() const {
    MeshFilter* f = filter_.get();
    // The remembered filter counts only while it sits on this object; otherwise it is looked up
    // again.
    if (f && &f->gameObject() == &gameObject()) return f;
    f = gameObject().getComponent<MeshFilter>();
    filter_ = f;
    return f;
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = meshFilter();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return {transform().position(), {}};
    return m->bounds().transformed(localToWorldMatrix(transform()));
}

void MeshRenderer::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void MeshRenderer::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
