#pragma once

#include "content/world/WorldArt.h"

namespace content::world {

/// What lights the world at night: a lamp with a glowing bulb on every street-lamp post, lit
/// from dusk to dawn, and the moon, which the day-night cycle hangs in the sky.
void buildNightScenery(const WorldArt& art);

/// The street lamps' light.
struct StreetLampLook {
    static constexpr float kRange = 17;
    static constexpr float kIntensity = 1.7f;
    static constexpr float kGlowSize = 2.4f;
};

}  // namespace content::world
