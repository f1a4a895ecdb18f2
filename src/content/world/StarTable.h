#pragma once

#include <array>

#include "content/world/PathGeometry.h"

namespace content::world {

/// One of the ten bonus stars hidden in the world: its number, where it floats (planar
/// position, height above the ground) and where it hides.
struct StarPlacement {
    int ID;
    Vec2 position;
    float lift;
    const char* hint;
};

/// The ten stars, numbered 1 to 10.
const std::array<StarPlacement, 10>& starTable();

}  // namespace content::world
