/*
 * Hit-tests a bottom-left-origin pixel rectangle and flips it to top-left origin.
 */
#include "engine/gui/GuiTexture.h"

namespace hv {

bool GuiTexture::hitTest(Vector2 point) const {
    return isActiveAndEnabled() && pixelInset.contains(point);
}

Rect GuiTexture::guiRect(float screenHeight) const {
    // For example, 600 - 10 - 50 puts the top edge at 540.
    return {pixelInset.x, screenHeight - pixelInset.y - pixelInset.height, pixelInset.width,
            pixelInset.height};
}

}  // namespace hv
