#pragma once

#include <string>
#include <utility>

#include "engine/gui/TextLayout.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

/// Space kept inside (padding) or around a rectangle, pixels per side.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    /// left + right.
    constexpr float horizontal() const { return left + right; }
    /// top + bottom.
    constexpr float vertical() const { return top + bottom; }
    /// `r` shrunk by the offsets (GUI coordinates, y down); never negative in size.
    constexpr Rect remove(const Rect& r) const {
        float w = r.width - horizontal(), h = r.height - vertical();
        return {r.x + left, r.y + top, w > 0 ? w : 0, h > 0 ? h : 0};
    }
    /// `r` grown by the offsets (GUI coordinates, y down).
    constexpr Rect add(const Rect& r) const {
        return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
    }
};

/// Which look of a control is drawn.
enum class GuiControlState { Normal, Hover, Active };

/// The background of one control state: a texture (stretched, 9-sliced by the style's border)
/// tinted by `color`, or without texture a plain fill in `color` when `solid` is set.
struct GuiStyleState {
    TextureRef background;
    Color color = Color::white();
    bool solid = false;

    /// True when the state draws anything.
    bool visible() const { return background != nullptr || (solid && color.a > 0); }
    /// A plain fill.
    static GuiStyleState fill(Color c) { return {nullptr, c, true}; }
    /// A texture, tinted.
    static GuiStyleState image(TextureRef t, Color tint = Color::white()) {
        return {std::move(t), tint, false};
    }
};

/// How one kind of control looks: font, spacing, alignment, colours and backgrounds.
struct GuiStyle {
    std::string name;
    int fontSize = 16;  ///< pixels
    RectOffset padding;
    RectOffset border;  ///< 9-slice borders of the background textures, texture pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::white();
    GuiStyleState normal;
    GuiStyleState hover;
    GuiStyleState active;
    bool wordWrap = false;
    bool bold = false;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};  ///< pixels

    /// The background of a state; hover and active fall back to normal when they draw nothing.
    const GuiStyleState& state(GuiControlState s) const;
    /// Text options for content `wrapWidth` pixels wide (used only when wordWrap is on).
    TextOptions textOptions(float wrapWidth) const;
};

}  // namespace hv
