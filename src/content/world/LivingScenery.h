#pragma once

#include "content/world/WorldArt.h"
#include "content/world/WorldModel.h"

namespace content::world {

/// The world's moving scenery: a tower windmill by the farm and a water mill on the river
/// whose sails and wheel turn, flags and a weathervane that swing, the airfield's spinning
/// anemometer, the wobbling lake and the flowing rivers. Call after the water is built.
void buildLivingScenery(const WorldModel& model, const WorldArt& art);

/// Where the moving pieces stand, for the scene and its tests.
struct LivingSceneryLayout {
    static constexpr Vec2 kWindmill{20, -985};
    static constexpr float kWindmillYaw = 200;
    /// Along the first river, this far from its start, on its right bank.
    static constexpr float kWaterMillAlong = 0.32f;
};

}  // namespace content::world
