#include "game/missions/RescueMain.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/player/CarPhysics.h"
#include "game/ui/Write.h"

namespace game {

void RescueMain::awake() {
    hv::GameObject* car = hv::GameObject::find("Player");
    myPlayer = car ? car->getComponent<CarPhysics>() : nullptr;
    hv::GameObject* missions = hv::GameObject::find("Missions");
    manageMission = missions ? missions->getComponent<ManageMission>() : nullptr;
}

void RescueMain::start() {
    isFinnished = false;
    Config::currentScore = 0;
    mytime = Config::currentMISSION ? Config::currentMISSION->opt1 : 0;
    Config::winScore = HudFormat::fixed(mytime, 1);
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
    if (Config::currentMISSION && Config::currentMISSION->opt2 == 1)
        Msg1 = "前往车祸地点\n快一点!!";
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft(Msg1, 0, true);
}

void RescueMain::update() {
    if (!RunState::isDriving() || isFinnished) return;
    mytime -= hv::Time::deltaTime();
    if (mytime < 0) {
        mytime = 0;
        if (Write* hud = myWrite.get()) {
            hud->hasFailedExplication = true;
            hud->failedExplication = "太晚了...";
        }
        if (ManageMission* m = manageMission.get()) m->LostMission();
        return;
    }
    Config::winScore = HudFormat::fixed(mytime, 1);

    const hv::GameObject* scene = Beacon.get();
    CarPhysics* car = myPlayer.get();
    if (!scene || !car) return;
    const hv::Vector3 a = scene->transform().position();
    const hv::Vector3 b = car->transform().position();
    const float d = std::hypot(a.x - b.x, a.z - b.z);
    // nearbyint: to nearest, ties to even.
    Config::currentScore = std::nearbyint(d / kUnitsPerMetre);
    // A car reversing fast past the scene has not stopped there: the speed counts either way.
    if (d < kArrivalDistance && std::abs(car->Speed) < kArrivalSpeed) missionOK();
}

void RescueMain::missionOK() {
    isFinnished = true;
    float t = 0;
    HudFormat::parseNumber(Config::winScore, t);
    const float star3 = Config::currentMISSION ? Config::currentMISSION->star3 : 0;
    const float star2 = Config::currentMISSION ? Config::currentMISSION->star2 : 0;
    Config::winNbStar = t > star3 ? 3 : t > star2 ? 2 : 1;
    Config::winScore = HudFormat::shortFloat(t);
    if (ManageMission* m = manageMission.get()) m->WinMission();
}

}  // namespace game
