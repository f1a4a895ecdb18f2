/*
 * Draws a row of buttons and carries out their actions on the mission markers collected once in
 * start. The selected number nbmission counts from 1 and is shared by the buttons and
 * goToSelected, which moves the car without launching anything. launchParkingFixture instead
 * borrows the marker and record of mission 18, retypes a copy as parking and hands it to the
 * mission manager, so the current mission must be set before the manager is called.
 */
#include "game/missions/DebugMission.h"

#include <algorithm>
#include <string>

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/math/Rect.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"

namespace game {

void DebugMission::start() {
    myPlayer = hv::GameObject::find("Player");
    nbmission = 1;
    allLevelPositions.clear();
    if (hv::GameObject* missions = hv::GameObject::find("Missions"))
        for (StartMission* m : missions->getComponentsInChildren<StartMission>(true))
            allLevelPositions.emplace_back(m);
    TrafficObj = hv::GameObject::find("TrafficCarsContainer");
}

void DebugMission::onGUI() {
    hv::Gui::setDepth(2);
    hv::Gui::setSkin(Config::guiskin);
    const float W = static_cast<float>(hv::Screen::width());
    // All sizes derive from the screen width: at 1920 a button is 96 wide and 28.8 high, and the
    // row starts at 960.
    const float w = 0.05f * W;
    const float h = 0.3f * w;
    const float x = 0.5f * W;
    const int count = static_cast<int>(allLevelPositions.size());

    if (hv::Gui::button({x, 0, w, h}, "--")) nbmission = std::max(1, nbmission - 1);
    // The outer max wins when there are no markers: a count of 0 still gives 1, which goToSelected
    // then rejects.
    if (hv::Gui::button({x + 1.1f * w, 0, w, h}, "++"))
        nbmission = std::max(1, std::min(count, nbmission + 1));
    hv::Gui::label({x + 2.2f * w, 0, w, h}, std::to_string(nbmission), "GameLabelMission");
    if (hv::Gui::button({x + 3 * w, 0, w, h}, "GO")) goToSelected();
    if (hv::Gui::button({x + 4.2f * w, 0, w, w}, "Reset")) toggleTraffic();
    if (hv::Gui::button({x + 5.4f * w, 0, w, h}, "P")) launchParkingFixture();
}

void DebugMission::goToSelected() {
    // Guards the index below, which is the marker number minus one.
    if (nbmission < 1 || nbmission > static_cast<int>(allLevelPositions.size())) return;
    const StartMission* marker = allLevelPositions[static_cast<size_t>(nbmission - 1)].get();
    const hv::GameObject* spawn = marker ? marker->ReSpawn.get() : nullptr;
    hv::GameObject* car = myPlayer.get();
    if (!spawn || !car) return;
    car->transform().setRotation(spawn->transform().rotation());
    car->transform().setPosition(spawn->transform().position());
    Config::refreshObjectQualityTime = 999;
}

void DebugMission::toggleTraffic() {
    TSTraffc = !TSTraffc;
    if (hv::GameObject* traffic = TrafficObj.get()) traffic->setActive(TSTraffc);
}

void DebugMission::launchParkingFixture() {
    // The empty table is ruled out here because a record is indexed further down.
    if (RunState::inMission() || Config::AllMissions.empty()) return;
    hv::GameObject* missions = hv::GameObject::find("Missions");
    ManageMission* manager = missions ? missions->getComponent<ManageMission>() : nullptr;
    StartMission* slot = nullptr;
    // The loop runs to the end, so with several markers of this ID the last one is taken.
    for (const hv::Ref<StartMission>& ref : allLevelPositions)
        if (StartMission* m = ref.get(); m && m->ID == kParkingFixtureSlot) slot = m;
    // Tested before Config is touched, so a failed launch leaves the current mission unchanged.
    if (!manager || !slot) return;
    // A copy, so the change of Type does not reach the stored mission table.
    OneMission record =
        Config::AllMissions[static_cast<size_t>(Utils::MissionGetPosFromId(kParkingFixtureSlot))];
    // With this type EndMission asks the controller for its rating at the goal.
    record.Type = Config::typeParking;
    Config::currentMISSION = record;
    Config::nbMission = slot->nbMission;
    manager->currentMissionStart = slot;
    // The manager launches as for a mission whose objects are already in place; the fixture
    // then takes the template's name, so the manager clears it after the mission.
    const bool direct = manager->DirectLaunch;
    manager->DirectLaunch = true;
    manager->onClickLaunchMission();
    // Put back so that later launches follow the manager's own setting.
    manager->DirectLaunch = direct;
    // With slot 18 the new object is named "M18-prefab".
    if (hv::GameObject* fixture = hv::instantiate(kParkingFixture))
        fixture->name = "M" + std::to_string(kParkingFixtureSlot) + "-prefab";
}

}  // namespace game
