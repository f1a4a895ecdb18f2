#pragma once

// What the GUI needs of a text library: font files opened, measured and rendered, and the
// installed fonts found. A backend provides it, as backends provide drawing and sound, so the
// GUI itself links no text or font library.

#include <memory>
#include <optional>
#include <string>

#include "engine/gui/Font.h"

namespace hv {

/// A font face on disk: the file and the face inside it (collections hold several).
struct FontFace {
    std::string path;
    int index = 0;
    std::string family;
    bool coversCjk = false;  ///< has glyphs for common Chinese characters
};

class TextBackend {
public:
    virtual ~TextBackend() = default;

    /// Face `faceIndex` of the file (collections such as .ttc hold several); nullptr when the
    /// file is not a usable font. The font may outlive the backend that opened it.
    virtual std::unique_ptr<Font> openFont(const std::string& path, int faceIndex) = 0;
    /// An installed face of `family`, preferring faces that cover Chinese text; when the family
    /// is missing, any installed face covering Chinese; failing that whatever is installed.
    /// nullopt when nothing is.
    virtual std::optional<FontFace> findSystemFont(const char* family) = 0;
};

}  // namespace hv
