#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

/// Text in square block letters, five cells high and three wide with a cell between letters:
/// the lettering of car doors and road signs, readable from afar with a few quads a letter.
/// Knows A-Z, 0-9, space, '-', and the arrows '<' and '>'; other characters leave a gap.
struct BlockText {
    float cell = 0.05f;  ///< size of one cell
    /// Unit directions in the model's space: the way the text reads, up the letters, and the
    /// side the quads face.
    hv::Vector3 along{1, 0, 0}, up{0, 1, 0}, outward{0, 0, 1};

    /// Width of `text` laid out (without a trailing gap).
    float width(std::string_view text) const;
    /// Adds `text` centred on `centre` in the builder's current colour, sub-mesh and transform.
    void add(hv::MeshBuilder& mb, std::string_view text, hv::Vector3 centre) const;
};

}  // namespace content::art
