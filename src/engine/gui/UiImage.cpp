/*
 * Turns an image element into at most one textured draw command. draw asks filledArea for the part
 * of the rect to cover and the matching part of the texture, so a partial fill crops the picture
 * instead of squeezing it.
 */
#include "engine/gui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GuiDrawList.h"

namespace hv {

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void UiImage::filledArea(const Rect& rect, Rect& outRect, Rect& outTexCoords) const {
    outRect = rect;
    outTexCoords = {0, 0, 1, 1};
    if (type != Type::Filled) return;
    float f = fillAmount_;
    bool start = fillOrigin == FillOrigin::Start;
    if (fillMethod == FillMethod::Horizontal) {
        outRect.width = rect.width * f;
        if (!start) outRect.x = rect.x + rect.width * (1 - f);
        outTexCoords = {start ? 0 : 1 - f, 0, f, 1};
    } else {
        // GUI y grows downward while texture v grows upward: the top of the rect is v = 1.
        outRect.height = rect.height * f;
        // A rect 100 high at y 20, filled 0.25 from End, gets height 25 and y 95, so its bottom
        // edge stays at 120 and it shows v 0 to 0.25.
        if (!start) outRect.y = rect.y + rect.height * (1 - f);
        outTexCoords = {0, start ? 1 - f : 0, 1, f};
    }
}

void UiImage::draw(UiDrawContext& ctx) const {
    Rect r, uv;
    filledArea(ctx.rect, r, uv);
    if (r.width <= 0 || r.height <= 0) return;
    GuiDrawCommand& c = ctx.list.add(GuiDrawKind::Texture, GuiDrawSource::Retained);
    c.rect = r;
    c.texture = texture;
    c.texCoords = uv;
    c.color = color * ctx.tint;
    c.tint = ctx.tint;
    c.scaleMode = preserveAspect ? ScaleMode::ScaleToFit : ScaleMode::StretchToFill;
}

}  // namespace hv
