#pragma once

#include <array>
#include <vector>

#include "content/world/WorldModel.h"
#include "engine/math/Vector3.h"

namespace content::world {

/// A place on a road: a point near the road and the heading of the lane meant (degrees, the
/// engine's yaw). It is snapped to the nearest road and to the right-hand lane of that heading.
struct RoadSpot {
    float x = 0;
    float z = 0;
    float yaw = 0;
};

/// Where a mission's marker stands and what it changes for its mission. Field names are those
/// of the marker component that reads them.
struct MarkerPlacement {
    int ID = 1;                 ///< mission id in the catalogue
    const char* Desc = "";      ///< free description
    const char* landmark = "";  ///< the landmark the mission uses
    RoadSpot marker;            ///< the marker stands on the verge right of this lane
    RoadSpot SpawnStart;        ///< the car's place when the mission is launched
    RoadSpot ReSpawn;           ///< the car's place after the mission or on a reset
    float CamAngleY = 12;       ///< camera angle during the mission
    float Speed_M = 0;          ///< top speed during the mission (units/s); 0 keeps it
    std::array<const char*, 2> HideObject_M{};  ///< scene objects hidden during the mission
};

/// The 25 markers, in catalogue order (ID 1 to 25).
const std::array<MarkerPlacement, 25>& markerTable();

/// A pose in the world: position on the surface and yaw (degrees).
struct Pose {
    hv::Vector3 position;
    float yaw = 0;
};

/// A marker's table entry with its spots snapped to the roads of `world`.
struct ResolvedMarker {
    const MarkerPlacement* placement = nullptr;
    Pose marker;      ///< on the verge, facing along the lane
    Pose spawnStart;  ///< on the lane
    Pose reSpawn;     ///< on the lane
    int edge = -1;    ///< road edge of the marker
};
std::vector<ResolvedMarker> resolveMarkers(const WorldModel& world);

/// A road spot snapped to the right-hand lane of its heading on the nearest road.
Pose snapToLane(const WorldModel& world, const RoadSpot& spot, int* edgeOut = nullptr);

/// Distance from the lane's outer edge to the marker's centre, beyond the asphalt.
inline constexpr float kMarkerSetback = 4.5f;
/// Full size of a marker's trigger volume (x across, y, z along the road).
inline constexpr float kMarkerTriggerSize[3] = {9, 4, 9};
/// The top speed of the high-speed patrols: 240 km/h on the dashboard (units/s × 3.1).
inline constexpr float kHighSpeedPatrol = 240.0f / 3.1f;

}  // namespace content::world
