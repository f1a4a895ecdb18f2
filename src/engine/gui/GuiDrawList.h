#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gui/GuiStyle.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

enum class GuiDrawKind : uint8_t {
    Box,      ///< a control background: `texture` 9-sliced by `border`, or a plain fill
    Text,     ///< `text` laid out at `textPosition`
    Texture,  ///< `texture` through `texCoords` with `scaleMode`; no texture: a plain fill
};

/// Which part of the frame made a command; the list holds them in this order.
enum class GuiDrawSource : uint8_t {
    Immediate,      ///< the onGUI pass, sorted by depth
    ScreenTexture,  ///< GuiTexture components (the on-screen controls)
    Retained,       ///< canvases and their elements
};

/// The text look recorded with a text command.
struct GuiTextStyle {
    int fontSize = 16;  ///< pixels before the matrix
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool bold = false;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};
    RectOffset padding;

    /// The text look of `style`.
    static GuiTextStyle of(const GuiStyle& style);
    /// The options to measure or rasterise with, for content `wrapWidth` pixels wide.
    TextOptions options(float wrapWidth) const;
};

/// One thing to draw. Coordinates are GUI pixels (top-left origin, y down) before `matrix`;
/// the screen position of a point p is matrix * p.
/// A backend draws a Text command as fonts().rasterize(text, textStyle.fontSize, color,
/// textOptions()) with the raster's textOffset put at textPosition; a Texture command through
/// fitTexture(rect, texCoords, aspect of the texture, scaleMode).
struct GuiDrawCommand {
    GuiDrawKind kind = GuiDrawKind::Box;
    GuiDrawSource source = GuiDrawSource::Immediate;
    GuiControlState state = GuiControlState::Normal;  ///< the look a control was drawn in
    Rect rect;
    /// Final colour: text colour for Text, fill or tint for Box and Texture (tint applied).
    Color color = Color::white();
    /// The GUI tint in force at the call.
    Color tint = Color::white();
    std::string text;
    GuiTextStyle textStyle;
    /// Top-left of the laid-out text block and its measured size (Text commands).
    Vector2 textPosition;
    Vector2 textSize;
    TextureRef texture;
    /// uv window, origin bottom-left of the texture.
    Rect texCoords{0, 0, 1, 1};
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    RectOffset border;
    Matrix4 matrix;
    /// Immediate depth at the call: lower draws on top.
    int depth = 0;
    /// Running number of the command in its frame (call order).
    uint32_t order = 0;

    /// Axis-aligned bounds of `rect` after `matrix`, screen pixels (top-left origin).
    Rect screenBounds() const;
    /// Text options for rasterising this command's text.
    TextOptions textOptions() const { return textStyle.options(textWrapWidth()); }
    /// The content width text wraps at (0 when it does not wrap).
    float textWrapWidth() const;
};

/// The GUI of one frame, back to front: backends draw the commands in order, headless runs read
/// them. Storage is reused from frame to frame.
class GuiDrawList {
public:
    /// Empties the list (keeps the storage).
    void clear();
    /// Appends a default command of `kind` from `source`, numbered in call order.
    GuiDrawCommand& add(GuiDrawKind kind, GuiDrawSource source);
    /// Orders commands [begin, end) by depth, higher depth first (so lower depth ends on top);
    /// equal depths keep call order.
    void sortByDepth(size_t begin, size_t end);

    /// The commands, back to front; valid until the list next changes.
    std::span<const GuiDrawCommand> commands() const { return {items_.data(), size_}; }
    /// Number of commands.
    size_t size() const { return size_; }
    /// True without commands.
    bool empty() const { return size_ == 0; }
    /// Command i (i < size()).
    const GuiDrawCommand& operator[](size_t i) const { return items_[i]; }
    /// Iteration over the commands.
    auto begin() const { return items_.begin(); }
    /// End of the commands.
    auto end() const { return items_.begin() + static_cast<std::ptrdiff_t>(size_); }

private:
    std::vector<GuiDrawCommand> items_;
    size_t size_ = 0;
    uint32_t nextOrder_ = 0;
};

}  // namespace hv
