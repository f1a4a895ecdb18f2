#pragma once

#include "engine/core/Ref.h"
#include "game/missions/StarCourse.h"

namespace game {

class CarPhysics;

/// The parking mission: to the parking space, picking up its bonus stars (ParkingStar).
class ParkingMain : public StarCourse {
public:
    hv::Ref<CarPhysics> myPlayer;  ///< not set or read

    void awake() override { findMissionPartners(); }

protected:
    std::string objective() const override { return "关注你的朋友"; }
};

}  // namespace game
