#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

/// Root of a retained interface drawn over the screen. Its children lay out in canvas units;
/// with scaleWithScreenSize one unit is one pixel of `referenceResolution` scaled to the screen.
/// Canvases draw by sortingOrder (higher on top), then creation order; a canvas below another
/// canvas is part of that one.
class Canvas : public Component {
public:
    bool scaleWithScreenSize = false;
    Vector2 referenceResolution{800, 480};
    /// 0 scales by width, 1 by height, between: geometric blend of the two.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    /// Canvas units to screen pixels for a screen of `width` x `height` pixels.
    float scaleFactor(int width, int height) const;
    /// The canvas's own rect in canvas units: the screen divided by the scale.
    Rect canvasRect(int width, int height) const;
};

}  // namespace hv
