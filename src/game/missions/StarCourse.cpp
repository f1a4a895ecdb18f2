#include "game/missions/StarCourse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/ui/Write.h"

namespace game {

void StarCourse::findHud() {
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
}

void StarCourse::start() {
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft(objective(), 0, true);
}

void StarCourse::getStar() {
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    Config::currentScore += 1;
}

void StarCourse::MissionOK() {
    const float star3 = Config::currentMISSION ? Config::currentMISSION->star3 : 0;
    const float star2 = Config::currentMISSION ? Config::currentMISSION->star2 : 0;
    const float n = Config::currentScore;
    Config::winNbStar = n >= star3 ? 3 : n >= star2 ? 2 : 1;
    Config::winScore = HudFormat::shortFloat(n);
}

}  // namespace game
