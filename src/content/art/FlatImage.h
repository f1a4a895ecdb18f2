#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::art {

/// A model's flat picture for far billboards, drawn on the processor so that the world can
/// make it headless too: the model seen from in front (looking along +z) in orthographic
/// projection, framed as the billboard snapshot frames an object (a square view 1.01 times the
/// larger of its half height and half width, raised by 5 %), each face in its vertex colour
/// under a fixed light from the upper front left; transparent where the model is not.
struct FlatImage {
    std::shared_ptr<hv::Texture> texture;
    /// The view's centre in the model's x/y and its half size: the billboard quad to show
    /// the picture on spans centre ± halfSize.
    float centreX = 0, centreY = 0, halfSize = 0;

    /// Draws `mesh` into a `size` × `size` picture.
    static FlatImage of(const hv::Mesh& mesh, int size);
};

}  // namespace content::art
