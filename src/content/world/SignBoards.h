#pragma once

#include "content/world/WorldArt.h"

namespace content::world {

/// The lettering of the direction signs (the way and the distance to a place, in Chinese),
/// drawn as world text on each blue board.
void buildSignBoards(const WorldArt& art);

}  // namespace content::world
