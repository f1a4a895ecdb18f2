#pragma once

#include "game/missions/MissionController.h"

namespace game {

/// A mission controller that rates its result only when the car reaches the goal trigger
/// (`ParkingMain`, `SanglierMain`, `ParcoursMain`, `DemolitionCount`, `DodgeMain`). The goal
/// finds it on the template's object "Mission" and calls MissionOK just before the win.
class MissionRating : public MissionController {
public:
    /// Writes Config::winNbStar and Config::winScore for the result reached.
    virtual void MissionOK() = 0;
};

}  // namespace game
