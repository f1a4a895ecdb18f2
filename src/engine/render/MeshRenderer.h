#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace hv {

/// Draws the mesh of the MeshFilter on the same object with its materials. Listed in the
/// RenderSystem while active and enabled.
class MeshRenderer : public Renderer {
public:
    /// The filter on the same object, or nullptr.
    MeshFilter* meshFilter() const;
    /// The mesh to draw, or nullptr.
    Mesh* mesh() const;
    /// The mesh bounds moved to world space (a zero box at the object's position without mesh).
    Bounds bounds() const override;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    mutable Ref<MeshFilter> filter_;
    int registrySlot_ = -1;
};

}  // namespace hv
