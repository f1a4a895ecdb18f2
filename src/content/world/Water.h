#pragma once

#include "content/world/WorldArt.h"
#include "content/world/WorldModel.h"
#include "engine/core/GameObject.h"

namespace content::world {

/// Builds the water of the world under `parent`: one river object per river piece, meshed by
/// the river builder from its control objects (with the water material), the lake's surface,
/// and the water volumes: triggers on layer 4 from the bed up to the surface, each with the
/// game's water-surface check, so that a car that falls in fails its run.
void buildWater(const WorldModel& world, const WorldArt& art, hv::Transform& parent);

/// Names of the water volumes' objects (each a trigger on layer 4).
inline constexpr const char* kRiverVolumeName = "RiverWater";
inline constexpr const char* kLakeVolumeName = "LakeWater";

}  // namespace content::world
