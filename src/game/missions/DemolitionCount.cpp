#include "game/missions/DemolitionCount.h"

#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/missions/ManageMission.h"
#include "game/ui/Write.h"

namespace game {

void DemolitionCount::start() {
    isFinnished = false;
    Config::currentScore = 0;
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
    hv::GameObject* missions = hv::GameObject::find("Missions");
    manageMission = missions ? missions->getComponent<ManageMission>() : nullptr;
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft(Msg1, 0, true);
}

void DemolitionCount::touchObject() {
    Config::currentScore += 1;
}

void DemolitionCount::MissionOK() {
    isFinnished = true;
    const float star3 = Config::currentMISSION ? Config::currentMISSION->star3 : 0;
    const float star2 = Config::currentMISSION ? Config::currentMISSION->star2 : 0;
    const float n = Config::currentScore;
    Config::winNbStar = n >= star3 ? 3 : n >= star2 ? 2 : 1;
    Config::winScore = HudFormat::shortFloat(n);
}

}  // namespace game
