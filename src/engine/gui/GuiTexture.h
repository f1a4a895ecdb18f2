#pragma once

#include "engine/core/Component.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

/// A legacy screen texture (the on-screen driving controls): a texture in a pixel rectangle
/// with the bottom-left origin, drawn after the immediate GUI pass in creation order.
class GuiTexture : public Component {
public:
    TextureRef texture;
    /// Screen pixels, origin bottom-left, y up.
    Rect pixelInset;
    /// Multiplies the texture; white draws it unchanged.
    Color color = Color::white();

    /// True when enabled, active and `point` (screen pixels, bottom-left origin) is inside.
    bool hitTest(Vector2 point) const;
    /// pixelInset in GUI coordinates (top-left origin) for a screen `screenHeight` pixels tall.
    Rect guiRect(float screenHeight) const;
};

}  // namespace hv
