#pragma once

#include "engine/core/Engine.h"

namespace content {

/// The sandbox scene "AiCars": every look of the missions' AI cars side by side on a flat field,
/// driving off round a loop of goal groups (brake lamps and engine notes included), watched
/// from a fixed camera.
void registerAiCarShow(hv::Engine& engine);

}  // namespace content
