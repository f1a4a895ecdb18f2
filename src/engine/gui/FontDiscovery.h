#pragma once

#include <optional>
#include <string>

namespace hv {

/// A font face on disk: the file and the face inside it (collections hold several).
struct FontFace {
    std::string path;
    int index = 0;
    std::string family;
    bool coversCjk = false;  ///< has glyphs for common Chinese characters
};

/// Asks fontconfig for `family`, preferring faces that cover Chinese text; when the family is
/// missing, any installed face covering Chinese; failing that whatever fontconfig offers.
/// nullopt when fontconfig finds nothing at all.
std::optional<FontFace> findSystemFont(const char* family);

}  // namespace hv
