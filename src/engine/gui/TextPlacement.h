#pragma once

namespace hv {

class FontLibrary;
struct GuiDrawCommand;

/// Measures a text command and sets its textPosition and textSize: the block is aligned by
/// the style's anchor inside the rect less its padding, on whole pixels.
void placeText(FontLibrary& fonts, GuiDrawCommand& cmd);

}  // namespace hv
