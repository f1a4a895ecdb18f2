#pragma once

// Installed fonts through fontconfig (private to the text backend).

#include <optional>

#include "engine/gui/TextBackend.h"

namespace hv {

/// Asks fontconfig for `family`, preferring faces that cover Chinese text; when the family is
/// missing, any installed face covering Chinese; failing that whatever fontconfig offers.
/// nullopt when fontconfig finds nothing at all.
std::optional<FontFace> findSystemFont(const char* family);

}  // namespace hv
