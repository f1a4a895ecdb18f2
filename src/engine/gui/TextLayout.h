#pragma once

#include "engine/core/TextAnchor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace hv {

/// Horizontal alignment of the lines of a text block against each other.
enum class TextAlign { Left, Center, Right };

/// Legibility effect drawn under the text.
enum class TextEffect {
    None,
    Outline,  ///< the glyphs repeated around the text at +-effectDistance
    Shadow,   ///< the glyphs repeated once at +effectDistance (x right, y down)
};

/// 0 for left, 0.5 for centre, 1 for right anchors.
constexpr float anchorFractionX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0 for upper, 0.5 for middle, 1 for lower anchors.
constexpr float anchorFractionY(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
/// The line alignment that goes with an anchor.
constexpr TextAlign anchorAlign(TextAnchor a) {
    return static_cast<TextAlign>(static_cast<int>(a) % 3);
}

/// How a text is measured and rasterised besides its size.
struct TextOptions {
    bool bold = false;
    /// Lines longer than this (pixels) wrap at spaces, or between any two characters of a word
    /// that does not fit (CJK text has no spaces); 0 disables wrapping.
    float wrapWidth = 0;
    TextAlign align = TextAlign::Left;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    /// Pixels; the outline thickness or the shadow's offset.
    Vector2 effectDistance{1, 1};
};

}  // namespace hv
