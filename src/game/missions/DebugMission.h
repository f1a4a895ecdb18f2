#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class StartMission;

/// Development panel at the top centre of the screen: "--" and "++" choose a marker by its
/// number in child order of "Missions", "GO" puts the car at that marker's respawn point,
/// "Reset" switches the traffic off and on, and "P" plays the parking mission, which has no
/// marker of its own, from its fixture template. The desktop game shows it with --debug.
class DebugMission : public hv::Component {
public:
    hv::Ref<hv::GameObject> myPlayer;
    int nbmission = 1;  ///< selected marker number, 1 .. number of markers
    std::vector<hv::Ref<StartMission>> allLevelPositions;
    hv::Ref<hv::GameObject> TrafficObj;
    bool TSTraffc = true;  ///< traffic shown

    /// The parking fixture plays in the slot of this mission's marker (its start, its respawn
    /// point, its stored rating: a parking mission is rated as its obstacle course is).
    static constexpr int kParkingFixtureSlot = 18;
    /// Resource path of the parking fixture's template.
    static constexpr const char* kParkingFixture = "mission/parking-fixture";

    void start() override;
    void onGUI() override;

    /// Puts the car at the respawn point of marker number `nbmission` (the "GO" button).
    void goToSelected();
    /// Toggles the traffic (the "Reset" button).
    void toggleTraffic();
    /// Launches the parking fixture as a parking mission (the "P" button); in free drive only.
    void launchParkingFixture();
};

}  // namespace game
