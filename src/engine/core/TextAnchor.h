#pragma once

namespace hv {

/// Which point of a text block sits at its anchor: the rectangle's corner or middle for GUI
/// text, the object's position for text in the world.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace hv
