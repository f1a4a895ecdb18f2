#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/MissionController.h"

namespace game {

class CarPhysics;

/// The emergency run, on the template's object "Mission": from the first throttle the player
/// has the mission's opt1 seconds to reach the accident scene `Beacon` and stop there (within
/// 30 units, slower than 10 units per second). The time left rates the run; running out of time
/// loses it.
class RescueMain : public MissionController {
public:
    static constexpr float kArrivalDistance = 30;
    static constexpr float kArrivalSpeed = 10;
    /// Display metres per world unit of the HUD's distance line.
    static constexpr float kUnitsPerMetre = 1.8f;

    // mytime: seconds left; isFinnished: the car stopped at the scene, or the time ran out.
    hv::Ref<hv::GameObject> Beacon;  ///< set in the scene: the accident scene
    hv::Ref<CarPhysics> myPlayer;
    std::string Msg1 = "前往飞机事故地点\n快走!!";

    /// The car stopped at the scene: rate the time left and win.
    void missionOK();

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
