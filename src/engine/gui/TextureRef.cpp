/*
 * Starts from a plain stretch, then changes just one output: fitting shrinks the drawn rect,
 * cropping narrows the sampled uv window.
 */
#include "engine/gui/TextureRef.h"

namespace hv {

void fitTexture(const Rect& rect, const Rect& texCoords, float imageAspect, ScaleMode mode,
                Rect& outRect, Rect& outTexCoords) {
    outRect = rect;
    outTexCoords = texCoords;
    // The outputs already hold the stretch result; returning here also keeps the divisions below
    // from a zero height or aspect.
    if (mode == ScaleMode::StretchToFill || imageAspect <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    float rectAspect = rect.width / rect.height;
    if (mode == ScaleMode::ScaleToFit) {
        // Aspect 2 in a 100x100 rect: h is 50 and y moves by 25.
        if (imageAspect > rectAspect) {  // image wider: full width, bars above and below
            float h = rect.width / imageAspect;
            outRect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        } else {
            float w = rect.height * imageAspect;
            outRect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        }
        return;
    }
    // ScaleAndCrop: keep the rect, sample the centred part of the window with its aspect.
    if (imageAspect > rectAspect) {
        // Aspect 2 over rect aspect 1: share is 0.5, so a 0..1 window samples 0.25..0.75.
        float share = rectAspect / imageAspect;
        outTexCoords.x = texCoords.x + texCoords.width * (1 - share) * 0.5f;
        outTexCoords.width = texCoords.width * share;
    } else {
        float share = imageAspect / rectAspect;
        outTexCoords.y = texCoords.y + texCoords.height * (1 - share) * 0.5f;
        outTexCoords.height = texCoords.height * share;
    }
}

}  // namespace hv
