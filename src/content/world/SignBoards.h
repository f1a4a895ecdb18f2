#pragma once

#include "content/world/WorldArt.h"

namespace content::world {

/// The lettering of the direction signs: the way and the distance to the next village, in
/// Chinese, drawn as world text on each blue board.
void buildSignBoards(const WorldArt& art);

/// What every direction sign reads.
inline constexpr const char* kSignText = "← 村庄 2 公里";

}  // namespace content::world
