/*
 * Takes a mission from its running clock to a single verdict. winMission() and loseMission() both
 * pass through finishOnce(), so whichever comes first sets isFinnished, which also stops the
 * clock, and the later one returns without effect. The rating reaches the manager through
 * Config::winNbStar and Config::winScore, not as arguments, so it is written before WinMission()
 * is called.
 */
#include "game/missions/MissionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/missions/ManageMission.h"
#include "game/ui/Write.h"

namespace game {

void MissionController::findMissionPartners() {
    hv::GameObject* cam = hv::GameObject::find(names::MainCamera);
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
    hv::GameObject* missions = hv::GameObject::find(names::Missions);
    manageMission = missions ? missions->getComponent<ManageMission>() : nullptr;
}

Write* MissionController::hud() const {
    return myWrite.get();
}

// The fallback is static, so the returned reference stays valid after the call even when no
// mission is set.
const OneMission& MissionController::record() {
    static const OneMission kNone{};
    return Config::currentMISSION ? *Config::currentMISSION : kNone;
}

bool MissionController::clockRuns() const {
    return RunState::isDriving() && !isFinnished;
}

// With direction -1 and a frame of 0.02 s, mytime goes from 10 to 9.98. It is not clamped at zero,
// so a countdown has to test for values at or below it.
bool MissionController::tickClock(float direction) {
    if (!clockRuns()) return false;
    mytime += direction * hv::Time::deltaTime();
    return true;
}

bool MissionController::finishOnce() {
    if (isFinnished) return false;
    isFinnished = true;
    return true;
}

void MissionController::rate(int stars, const std::string& score) {
    Config::winNbStar = stars;
    Config::winScore = score;
}

void MissionController::winMission(int stars, const std::string& score) {
    if (!finishOnce()) return;
    rate(stars, score);
    declareWin();
}

void MissionController::loseMission(const std::string& why) {
    if (finishOnce()) declareLoss(why);
}

void MissionController::declareWin() {
    if (ManageMission* m = manageMission.get()) m->WinMission();
}

void MissionController::declareLoss(const std::string& why) {
    if (Write* w = hud(); w && !why.empty()) w->explainFailure(why);
    if (ManageMission* m = manageMission.get()) m->LostMission();
}

void MissionController::showObjective(const std::string& msg, bool arrow) {
    if (Write* w = hud()) w->ecrireTopLeft(msg, 0, arrow);
}

}  // namespace game
