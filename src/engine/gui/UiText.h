#pragma once

#include <string>

#include "engine/gui/TextLayout.h"
#include "engine/gui/UiElement.h"

namespace hv {

/// A text in its rect. Sizes are canvas units (scaled to pixels with the canvas). Texts are not
/// hit targets unless raycastTarget is set, so a caption never steals its button's clicks.
class UiText : public UiElement {
public:
    /// Not a hit target by default.
    UiText() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool bold = false;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};

    /// One text command in the element's rect.
    void draw(UiDrawContext& ctx) const override;
};

}  // namespace hv
