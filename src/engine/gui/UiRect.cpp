/*
 * Describes a rect by anchors and offsets. The setters each write all four fields in their own
 * pattern, and resolve turns them into a concrete rect inside a given parent.
 */
#include "engine/gui/UiRect.h"

namespace hv {

void UiRect::setRect(const Rect& r) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = {r.x, r.y};
    offsetMax = {r.x + r.width, r.y + r.height};
}

void UiRect::stretch(const RectOffset& margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {margin.left, margin.top};
    // Negative because these offsets are added to the parent's far corner: a right margin of 10 in
    // a 200 wide parent ends at 190.
    offsetMax = {-margin.right, -margin.bottom};
}

void UiRect::setAnchored(Vector2 anchor, Vector2 size, Vector2 offset) {
    anchorMin = anchorMax = anchor;
    offsetMin = offset - size * 0.5f;
    offsetMax = offset + size * 0.5f;
}

Rect UiRect::resolve(const Rect& parent) const {
    float x0 = parent.x + anchorMin.x * parent.width + offsetMin.x;
    float y0 = parent.y + anchorMin.y * parent.height + offsetMin.y;
    float x1 = parent.x + anchorMax.x * parent.width + offsetMax.x;
    float y1 = parent.y + anchorMax.y * parent.height + offsetMax.y;
    // Offsets that cross give an empty rect rather than a negative one.
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

}  // namespace hv
