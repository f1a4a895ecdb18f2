#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace content::world {

/// Switches one chunk of trees between its models and their flat cards by how far the main
/// camera is from the chunk: the models near, the cards farther out, neither past the camera's
/// far plane. It asks the chunk's BillboardOne, a few times a second.
class FarTrees : public hv::Component {
public:
    /// The chunk's trees (world box).
    hv::Bounds area;
    /// Closer than this (to the nearest point of the area) the trees are models.
    float nearDistance = 230;

    void update() override;
    /// Looks at the camera now and switches.
    void decide();

private:
    float check_ = 0;
};

}  // namespace content::world
