#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TextAnchor.h"
#include "engine/math/Color.h"

namespace hv {

enum class TextAlignment { Left, Center, Right };

/// Text drawn in the world in the object's XY plane (readable from a camera looking along the
/// object's +Z), UTF-8, lines split at '\n'.
class TextMesh : public Component {
public:
    std::string text;
    /// World units per font pixel divided by 10: a line of fontSize 10 at characterSize 1 is one
    /// unit high.
    float characterSize = 1;
    int fontSize = 10;  ///< pixels of the glyph raster; 0 counts as 10
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();

    /// World height of one line, before the object's scale.
    float lineHeight() const { return (fontSize > 0 ? fontSize : 10) * characterSize * 0.1f; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int registrySlot_ = -1;
};

}  // namespace hv
