#pragma once

#include "engine/core/Ref.h"
#include "engine/gui/GuiTexture.h"
#include "engine/math/Rect.h"

namespace hv {
class GameObject;
}

namespace game {

/// The knob of a pad: the screen texture of the child object "MobilePad", which shows where the
/// finger is. A pad without such a child keeps the rectangle only.
struct GuiKnob {
    hv::Ref<hv::GuiTexture> texture;
    /// Screen pixels, origin bottom-left.
    hv::Rect rect;

    /// Finds the child "MobilePad" of `pad` (also while inactive).
    void find(const hv::GameObject& pad);
    /// Moves the knob to `r`.
    void place(const hv::Rect& r);
};

}  // namespace game
