#pragma once

#include <string>
#include <vector>

#include "content/art/SceneryModels.h"
#include "content/world/PathGeometry.h"
#include "content/world/Scenery.h"
#include "content/world/WorldModel.h"

namespace content::world {

/// A named place of the world that missions and tools refer to. The scene has an empty object
/// of that name at `position` (on the ground), turned by `yawDeg`.
struct Landmark {
    const char* name;
    Vec2 position;
    float yawDeg;
    const char* what;
};

/// The world's landmarks, as data.
const std::vector<Landmark>& landmarks();
/// The landmark of that name, or nullptr.
const Landmark* findLandmark(std::string_view name);

/// Places every building and prop of the landmarks and the villages into `out`: the church,
/// the temple and its gate, the farm with its house, barn, silo and sheep pen, the airfield
/// with hangar, tower, windsock and parked planes, the crashed plane, the car accident, the
/// parking lot with its cars, the village houses and shops, hamlets, benches, lamps and signs.
void buildLandmarks(const WorldModel& world, const art::ModelLibrary& lib, SceneryOut& out);

}  // namespace content::world
