#pragma once

#include "engine/core/Component.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

/// Layout of a retained element inside its parent's rect, in canvas units with the top-left
/// origin and y down. The anchors are fractions of the parent rect (0,0 its top-left, 1,1 its
/// bottom-right); the offsets are added to the anchored corners:
///   min = parent.min + anchorMin * parent.size + offsetMin
///   max = parent.min + anchorMax * parent.size + offsetMax
/// The parent rect is the nearest UiRect above, or the canvas. An object without a UiRect takes
/// its parent's rect.
class UiRect : public Component {
public:
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{0, 0};
    Vector2 offsetMin{0, 0};
    Vector2 offsetMax{0, 0};

    /// A fixed rect relative to the parent's top-left corner (anchors at 0,0).
    void setRect(const Rect& r);
    /// Fills the parent, keeping `margin` on each side.
    void stretch(const RectOffset& margin = {});
    /// A rect of `size` whose centre sits at `anchor` (fractions of the parent) plus `offset`.
    void setAnchored(Vector2 anchor, Vector2 size, Vector2 offset = {});
    /// This rect inside `parent` (canvas units).
    Rect resolve(const Rect& parent) const;
};

}  // namespace hv
