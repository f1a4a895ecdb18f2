#pragma once

#include "engine/core/Ref.h"
#include "game/missions/CourseStar.h"

namespace game {

class ParkingMain;

/// A bonus star of the parking mission.
class ParkingStar : public CourseStar {
public:
    hv::Ref<ParkingMain> myMission;  ///< the ParkingMain of its parent

    void awake() override;

protected:
    StarCourse* controller() const override;
};

}  // namespace game
