#pragma once

#include "engine/core/Engine.h"

namespace content {

/// "Demo": the engine's own sandbox — a ground, coloured boxes (red at +X, blue at -X), a
/// camera, a sun and a label — to see the engine work on its own.
void registerDemoScene(hv::Engine& engine);

/// "Empty": nothing but a start-up object, to inspect the game state the start-up fills.
void registerEmptyScene(hv::Engine& engine);

}  // namespace content
