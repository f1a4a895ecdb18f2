#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class StartMission;

/// Development panel at the top centre of the screen: "--" and "++" choose a marker by its
/// number in child order of "Missions", "GO" puts the car at that marker's respawn point, and
/// "Reset" switches the traffic off and on. The desktop game shows it with --debug.
class DebugMission : public hv::Component {
public:
    hv::Ref<hv::GameObject> myPlayer;
    int nbmission = 1;  ///< selected marker number, 1 .. number of markers
    std::vector<hv::Ref<StartMission>> allLevelPositions;
    hv::Ref<hv::GameObject> TrafficObj;
    bool TSTraffc = true;  ///< traffic shown

    void start() override;
    void onGUI() override;

    /// Puts the car at the respawn point of marker number `nbmission` (the "GO" button).
    void goToSelected();
    /// Toggles the traffic (the "Reset" button).
    void toggleTraffic();
};

}  // namespace game
