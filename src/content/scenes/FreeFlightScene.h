#pragma once

#include "engine/core/Engine.h"

namespace content {

/// Registers the world scene "FreeFlight" and its assets ("world/model", "world/art" and the
/// map image "img/map").
void registerWorld(hv::Engine& engine);

namespace world {

/// Builds the world scene into the current world (the body of the "FreeFlight" builder).
void buildFreeFlight();

inline constexpr const char* kSceneName = "FreeFlight";
inline constexpr const char* kMapAsset = "img/map";

}  // namespace world
}  // namespace content
