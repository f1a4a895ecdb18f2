/*
 * Stores the draw commands of one frame and derives the text options and screen bounds from them.
 * The vector never shrinks: size_ marks how many slots are live, clear() rewinds it and add()
 * refills old slots before growing. The running number that add() gives a command is what lets
 * sortByDepth() keep call order among equal depths.
 */
#include "engine/gui/GuiDrawList.h"

#include <algorithm>

#include "engine/math/Vector3.h"

namespace hv {

GuiTextStyle GuiTextStyle::of(const GuiStyle& style) {
    GuiTextStyle t;
    t.fontSize = style.fontSize;
    t.alignment = style.alignment;
    t.wordWrap = style.wordWrap;
    t.bold = style.bold;
    t.effect = style.effect;
    t.effectColor = style.effectColor;
    t.effectDistance = style.effectDistance;
    t.padding = style.padding;
    return t;
}

// A wrap width of 0 means no wrapping, so with wordWrap off the width passed in is ignored.
TextOptions GuiTextStyle::options(float wrapWidth) const {
    TextOptions o;
    o.bold = bold;
    o.wrapWidth = wordWrap ? wrapWidth : 0;
    o.align = anchorAlign(alignment);
    o.effect = effect;
    o.effectColor = effectColor;
    o.effectDistance = effectDistance;
    return o;
}

float GuiDrawCommand::textWrapWidth() const {
    return textStyle.wordWrap ? textStyle.padding.remove(rect).width : 0;
}

// All four corners are mapped because a rotation can make any of them the extreme one. A 10 by 20
// rect at the origin turned 90 degrees clockwise spans x -20 to 0 and y 0 to 10.
Rect GuiDrawCommand::screenBounds() const {
    const Vector2 corners[4] = {
        {rect.xMin(), rect.yMin()},
        {rect.xMax(), rect.yMin()},
        {rect.xMin(), rect.yMax()},
        {rect.xMax(), rect.yMax()},
    };
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = matrix.multiplyPoint3x4({corners[i].x, corners[i].y, 0});
        // The first corner seeds the bounds; starting from the zeros would always include the
        // origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

void GuiDrawList::clear() {
    // Textures are let go now; the text buffers keep their capacity for the next frame.
    for (size_t i = 0; i < size_; ++i)
        items_[i].texture.reset();
    size_ = 0;
    nextOrder_ = 0;
}

// The reference holds only until the next add(), which may reallocate the vector.
GuiDrawCommand& GuiDrawList::add(GuiDrawKind kind, GuiDrawSource source) {
    if (size_ == items_.size()) items_.emplace_back();
    GuiDrawCommand& c = items_[size_++];
    // The string is taken out before the slot is reset, so its buffer survives for the new text.
    std::string text = std::move(c.text);
    c = GuiDrawCommand{};
    text.clear();
    c.text = std::move(text);
    c.kind = kind;
    c.source = source;
    c.order = nextOrder_++;
    return c;
}

void GuiDrawList::sortByDepth(size_t first, size_t last) {
    last = std::min(last, size_);
    if (first >= last) return;
    // Order numbers are unique, so this total order gives the stable result without the
    // buffer a stable sort would allocate.
    std::sort(items_.begin() + static_cast<std::ptrdiff_t>(first),
              items_.begin() + static_cast<std::ptrdiff_t>(last),
              [](const GuiDrawCommand& a, const GuiDrawCommand& b) {
                  // Depths 0, 5, 0 in call order come out as 5, 0, 0, with the first 0 still
                  // before the second.
                  return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
              });
}

}  // namespace hv
