#pragma once

#include <cmath>

#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"

namespace game {

/// round(n × Config::WidthRatio): a font size of the 800-pixel virtual screen on this one.
inline int scaledFontSize(float n) {
    return static_cast<int>(std::lround(n * Config::WidthRatio));
}

/// Sets the font size of the game skin's style `name` (nothing without the skin or the style).
inline void setGameFontSize(const char* name, int size) {
    if (Config::guiskin)
        if (hv::GuiStyle* s = Config::guiskin->find(name)) s->fontSize = size;
}

}  // namespace game
