#pragma once

#include "engine/core/Engine.h"

namespace content {

/// The sandbox scene "Animals": every clip of the missions' animals at once, one row per
/// species (boar, wolf, sheep, bird) and one animal per clip, on a meadow under a fixed camera,
/// with each animal's voice calling now and then.
void registerAnimalShow(hv::Engine& engine);

}  // namespace content
