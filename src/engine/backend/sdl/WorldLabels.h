#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

namespace hv {

class Camera;
class RenderSystem;

/// A 3D label to draw this frame, in plain terms: the render model's TextMesh and the GUI's
/// text layout each name their own anchor type, so the two are kept in separate files.
struct WorldLabel {
    const std::string* text = nullptr;  ///< the component's text (valid during the frame)
    int fontSize = 10;                  ///< raster pixels
    float lineHeight = 1;               ///< world units of one line before the object's scale
    float anchorX = 0;                  ///< 0 left, 0.5 centre, 1 right of the block at the origin
    float anchorY = 0;                  ///< 0 upper, 0.5 middle, 1 lower
    int align = 0;                      ///< 0 left, 1 centre, 2 right
    Color color = Color::white();
    Matrix4 model;
};

/// The labels `camera` sees, in `out` (cleared first).
void collectWorldLabels(RenderSystem& rs, const Camera& camera, std::vector<WorldLabel>& out);

}  // namespace hv
