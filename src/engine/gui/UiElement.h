#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace hv {

class FontLibrary;
class GuiDrawList;

/// What an element draws with during the retained pass.
struct UiDrawContext {
    GuiDrawList& list;
    FontLibrary& fonts;
    Rect rect;                    ///< the element's rect, screen pixels, top-left origin
    float scale = 1;              ///< canvas units to screen pixels
    Color tint = Color::white();  ///< look of a control on the same object; images use it
};

/// Base of the retained interface's visible parts (texts, images, controls). Lives on an object
/// below a Canvas; its rect comes from the nearest UiRect on the object or its ancestors.
class UiElement : public Component {
public:
    /// Takes part in pointer hit tests and so blocks what lies below it.
    bool raycastTarget = true;

    /// The rect from the latest layout (screen pixels, top-left origin); empty before it.
    const Rect& screenRect() const { return screenRect_; }
    /// Appends this element's draw commands; called once per frame while active and enabled.
    virtual void draw(UiDrawContext& /*ctx*/) const {}
    /// True when pointer hits on this element count (see raycastTarget).
    virtual bool isHitTarget() const { return raycastTarget; }

private:
    friend struct UiLayout;
    Rect screenRect_;
};

}  // namespace hv
