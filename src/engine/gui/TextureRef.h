#pragma once

#include <memory>

#include "engine/math/Rect.h"

namespace hv {

// The render model defines Texture (an Asset with pixels); the GUI only passes handles along,
// so a declaration keeps this module free of the renderer.
class Texture;

/// Shared handle to a texture; null means "no texture" (a plain colour fill where allowed).
using TextureRef = std::shared_ptr<Texture>;

/// How a texture fills a rectangle whose aspect differs from the image's.
enum class ScaleMode {
    StretchToFill,  ///< the whole image covers the whole rect, distorted if need be
    ScaleAndCrop,   ///< the image covers the rect keeping its aspect; the overflow is cut away
    ScaleToFit,     ///< the whole image is shown inside the rect keeping its aspect
};

/// Where a texture lands for a scale mode: `rect` is the target (any y direction), `texCoords`
/// the uv window in use (origin bottom-left), `imageAspect` the width/height of that window in
/// texture pixels. Writes the rect to draw into and the uv window to sample. Backends call this
/// because only they know the texture's size. A non-positive aspect behaves as StretchToFill.
void fitTexture(const Rect& rect, const Rect& texCoords, float imageAspect, ScaleMode mode,
                Rect& outRect, Rect& outTexCoords);

}  // namespace hv
