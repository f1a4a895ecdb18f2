#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/MissionRating.h"

namespace game {

/// Clearing the road, on the template's object "Mission": every object the car drives into is
/// counted (DemolitionOne); the goal at the end of the road rates the count.
class DemolitionCount : public MissionRating {
public:
    std::string Msg1 = "清除道路：清除道路上的所有物体！";
    float refreshDist = 0;  ///< not read

    /// One more object cleared.
    void touchObject();
    /// Rates the objects cleared (from the goal).
    void MissionOK() override;

    void start() override;
};

}  // namespace game
