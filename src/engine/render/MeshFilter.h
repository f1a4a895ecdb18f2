#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace hv {

/// Holds the mesh that the MeshRenderer of the same object draws. Meshes are shared: changing
/// one changes every filter that holds it.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace hv
