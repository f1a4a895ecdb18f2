#pragma once

#include "engine/gui/TextureRef.h"
#include "engine/gui/UiElement.h"

namespace hv {

/// A texture (or, without one, a plain colour) filling its rect.
class UiImage : public UiElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    /// Where a partial fill starts: left or top (Start), right or bottom (End).
    enum class FillOrigin { Start, End };

    TextureRef texture;
    Color color = Color::white();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    /// Keep the texture's aspect inside the rect (recorded as ScaleToFit for the backend).
    bool preserveAspect = false;

    /// Share of the rect drawn when `type` is Filled, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; NaN counts as 0.
    void setFillAmount(float amount);

    /// The rect and uv window drawn for a rect of the element (Filled shrinks both).
    void filledArea(const Rect& rect, Rect& outRect, Rect& outTexCoords) const;
    /// One texture command (nothing for an empty fill).
    void draw(UiDrawContext& ctx) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace hv
