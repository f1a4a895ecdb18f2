#pragma once

#include <string>
#include <vector>

#include "engine/gui/UiSelectable.h"

namespace ads {

/// A long text shown through a window of whole lines: dragging the pointer up or down scrolls
/// it, and scrollBy pages it. The lines are laid out (wrapped to the rect) when the rect or the
/// size changes, not every frame.
class AdScrollText : public hv::UiSelectable {
public:
    std::string text;
    int fontSize = 16;  ///< canvas units
    hv::Color color = hv::Color::white();

    /// First line shown, 0-based (clamped when drawn).
    int firstLine() const { return first_; }
    /// Moves the window by `lines` (positive: further down the text).
    void scrollBy(int lines);
    /// Lines that fit in the window at the last draw (at least 1).
    int visibleLines() const { return visible_; }
    /// Lines of the whole text at the last draw.
    int lineCount() const { return static_cast<int>(lines_.size()); }

    void draw(hv::UiDrawContext& ctx) const override;
    void pointerDown(hv::Vector2 point) override;
    void pointerDrag(hv::Vector2 point) override;

private:
    void clamp() const;

    // Layout cache, refreshed inside draw (which is const for the engine).
    mutable std::vector<std::string> lines_;
    mutable std::string window_;
    mutable float laidOutWidth_ = -1;
    mutable int laidOutSize_ = 0;
    mutable size_t laidOutTextHash_ = 0;
    mutable float lineHeight_ = 16;
    mutable int visible_ = 1;
    mutable int first_ = 0;
    float dragStartY_ = 0;
    int dragStartLine_ = 0;
};

}  // namespace ads
