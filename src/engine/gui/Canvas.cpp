#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace hv {

float Canvas::scaleFactor(int width, int height) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        width <= 0 || height <= 0)
        return 1;
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
    float w = std::log2(static_cast<float>(width) / referenceResolution.x);
    float h = std::log2(static_cast<float>(height) / referenceResolution.y);
    float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(w + (h - w) * t);
}

Rect Canvas::canvasRect(int width, int height) const {
    float s = scaleFactor(width, height);
    return {0, 0, static_cast<float>(width) / s, static_cast<float>(height) / s};
}

}  // namespace hv
