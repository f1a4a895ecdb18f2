#pragma once

#include "engine/core/Engine.h"

namespace content::missions {

/// Registers the templates of the animal missions: the crossings 7 (the lake road south
/// through the woods) and 19 (the south road into the woods behind the hamlet), where groups
/// of wild boars cross the road before the goal, and the herding 8 (five wolves around the
/// farm house, each driven off along its chain of waypoints into the fields and hills). Also
/// registers the animals' art and sounds and keeps the animals' collision layer apart from
/// the scenery.
void registerAnimalMissions(hv::Engine& engine);

/// The animals' collision layer: it meets only the ground, the water and the player's car.
inline constexpr int kAnimalLayer = 14;

}  // namespace content::missions
