/*
 * Shows a slice of whole lines from a long wrapped text. draw refreshes the line layout when
 * needed, works out how many lines fit, clamps the first line and emits one text command.
 * Scrolling and dragging just move the first line, using the line height and window size left by
 * the latest draw.
 */
#include "platform/ads/AdScrollText.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/TextPlacement.h"

namespace ads {

void AdScrollText::scrollBy(int lines) {
    first_ += lines;
    clamp();
}

void AdScrollText::clamp() const {
    // The last allowed first line leaves the window full: 45 lines with 12 visible give 33. A text
    // shorter than the window gives 0, so it cannot scroll.
    int last = std::max(0, static_cast<int>(lines_.size()) - visible_);
    first_ = std::clamp(first_, 0, last);
}

void AdScrollText::draw(hv::UiDrawContext& ctx) const {
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scale)));
    size_t hash = std::hash<std::string>{}(text);
    // Wrapping depends on width, pixel size and text, so a change in one of them redoes the
    // layout; a height change only affects the visible count below.
    if (ctx.rect.width != laidOutWidth_ || px != laidOutSize_ || hash != laidOutTextHash_) {
        hv::TextOptions options;
        options.wrapWidth = std::max(1.f, ctx.rect.width);
        ctx.fonts.layoutLines(text, px, options, lines_);
        lineHeight_ = std::max(1.f, ctx.fonts.lineHeight(px));
        laidOutWidth_ = ctx.rect.width;
        laidOutSize_ = px;
        laidOutTextHash_ = hash;
    }
    visible_ = std::max(1, static_cast<int>(std::floor(ctx.rect.height / lineHeight_)));
    clamp();

    window_.clear();
    int end = std::min(static_cast<int>(lines_.size()), first_ + visible_);
    for (int i = first_; i < end; ++i) {
        if (i > first_) window_ += '\n';
        window_ += lines_[static_cast<size_t>(i)];
    }
    if (window_.empty()) return;
    hv::GuiDrawCommand& c = ctx.list.add(hv::GuiDrawKind::Text, hv::GuiDrawSource::Retained);
    c.rect = ctx.rect;
    c.text = window_;
    c.color = color;
    c.textStyle.fontSize = px;
    c.textStyle.alignment = hv::TextAnchor::UpperLeft;
    c.textStyle.effect = hv::TextEffect::Shadow;
    c.textStyle.effectDistance = hv::Vector2{1, 1} * ctx.scale;
    hv::placeText(ctx.fonts, c);
}

void AdScrollText::pointerDown(hv::Vector2 point) {
    dragStartY_ = point.y;
    dragStartLine_ = first_;
}

void AdScrollText::pointerDrag(hv::Vector2 point) {
    // Dragging up brings later lines into view, as on a phone.
    float lines = (dragStartY_ - point.y) / lineHeight_;
    // Counted from where the drag began, so rounding errors do not add up between events: 50 units
    // up at a line height of 20 is 2.5 lines, rounded to 3.
    first_ = dragStartLine_ + static_cast<int>(std::lround(lines));
    clamp();
}

}  // namespace ads
