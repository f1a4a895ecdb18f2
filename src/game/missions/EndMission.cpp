/*
 * Ends a mission in two stages. onTriggerEnter accepts the car, sets isFin and schedules FIN by
 * name; FIN checks again that the run is still on, has the controller rate it where the mission
 * type needs that, and then reports the win to ManageMission. Rating has to come before
 * WinMission, which works with the stars and score stored by then.
 */
#include "game/missions/EndMission.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/missions/Clignote.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionRating.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;

// The mission types whose controller rates the result only at the goal.
bool ratesAtGoal(int type) {
    // Other types get no rating call from the goal; a checkpoint course, for example, is already
    // rated by CheckMain at its last checkpoint.
    switch (type) {
        case Config::typeParking:
        case Config::typePedestrian:
        case Config::typeParcours:
        case Config::typeDemolitionCount:
        case Config::typeDodge:
            return true;
        default:
            return false;
    }
}
}  // namespace

EndMission::EndMission() {
    defineMethod(names::FIN, [this] { FIN(); });
}

void EndMission::start() {
    isFin = false;
    hv::GameObject* missions = hv::GameObject::find(names::Missions);
    manageMission = missions ? missions->getComponent<ManageMission>() : nullptr;
    myWarn = gameObject().getComponent<Clignote>();
}

void EndMission::onTriggerEnter(hv::Collider& other) {
    // isFin keeps a second collider of the car from scheduling another end during the wait.
    if (!RunState::isDriving() || other.gameObject().layer() != kPlayerLayer || isFin) return;
    const Clignote* warn = myWarn.get();
    // A goal without a blinker is live from the start; one with a blinker waits until it is
    // switched on.
    if (warn && !warn->isWarning) return;
    isFin = true;
    invoke(names::FIN, WaitTime);
}

void EndMission::FIN() {
    if (!RunState::isDriving()) return;
    if (Config::currentMISSION && ratesAtGoal(Config::currentMISSION->Type)) {
        hv::GameObject* mission = hv::GameObject::find(names::Mission);
        if (MissionRating* rating = mission ? mission->getComponent<MissionRating>() : nullptr) {
            rating->MissionOK();
        } else {
            // Winning now would show and store the previous mission's rating.
            hv::Log::info("goal of mission " + std::to_string(Config::currentMISSION->Id) +
                          ": no rating on \"Mission\", rated from zero");
            Config::winNbStar = 0;
            Config::winScore = "0";
        }
    }
    if (ManageMission* m = manageMission.get()) m->WinMission();
    // Cleared so that the same goal can be reached again in a later run.
    isFin = false;
}

}  // namespace game
