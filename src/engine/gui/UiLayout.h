#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace hv {

class Canvas;
class GameObject;
class UiElement;
class UiSelectable;
class World;

/// One visible retained element with its rect for this frame, in draw order (back to front).
/// The pointers are valid only until objects are next created or destroyed.
struct UiNode {
    UiElement* element = nullptr;
    UiSelectable* selectable = nullptr;  ///< an enabled selectable on the same object, or null
    Rect rect;                           ///< screen pixels, top-left origin
    float scale = 1;                     ///< canvas units to pixels
};

/// Walks the active canvases of a world and lays out their elements.
struct UiLayout {
    /// Fills `out` (cleared first) for a screen of `width` x `height` pixels; `canvases` is
    /// scratch storage. Sets each element's screenRect.
    static void collect(World& world, int width, int height, std::vector<UiNode>& out,
                        std::vector<Canvas*>& canvases);

private:
    static void visit(GameObject& g, const Rect& parent, float scale, std::vector<UiNode>& out);
};

}  // namespace hv
