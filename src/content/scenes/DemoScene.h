#pragma once

#include "engine/core/Engine.h"

namespace content {

/// "Demo": the engine's own sandbox scene — a ground, a few boxes, a camera, a light and a
/// label — to see the engine work on its own.
void registerDemoScene(hv::Engine& engine);

}  // namespace content
