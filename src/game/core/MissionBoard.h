#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace game {

/// One mission marker as the map shows it.
struct MapMarker {
    hv::Vector3 position;  ///< the marker's place in the world
    int ID = 0;            ///< the mission's Id in the catalogue
    int nbMission = 0;     ///< the number shown for it
};

/// What the map and the dashboard need of the mission manager (`ManageMission` on the scene
/// object "Missions"), which implements it: the markers under "Missions", the best rating of
/// each mission and the refuel stop.
struct MissionBoard {
    virtual ~MissionBoard() = default;

    /// Every mission marker among the children of "Missions", shown or not.
    virtual std::vector<MapMarker> mapMarkers() const = 0;
    /// The best rating (0 to 3) of the mission with catalogue Id `missionId`, from the
    /// manager's star table; 0 for an unknown mission.
    virtual int bestRating(int missionId) const = 0;
    /// The tank is empty: the refuel banner, then the refuel dialog.
    virtual void LoadingRefuel() = 0;
};

}  // namespace game
