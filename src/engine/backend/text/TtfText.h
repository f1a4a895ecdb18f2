#pragma once

#include <memory>

#include "engine/gui/TextBackend.h"

namespace hv {

/// The text library of the desktop and of headless runs: SDL_ttf opens and renders the fonts,
/// fontconfig finds the installed ones. Each call starts its own use of SDL_ttf (no window
/// needed), which ends with the last font or backend let go. nullptr, with one log line, when
/// SDL_ttf does not start.
std::shared_ptr<TextBackend> ttfTextBackend();

}  // namespace hv
