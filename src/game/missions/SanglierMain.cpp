#include "game/missions/SanglierMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ai/SanglierOne.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/core/HudFormat.h"
#include "game/ui/Write.h"

namespace game {

void SanglierMain::start() {
    Config::currentScore = 0;
    mytime = Config::currentMISSION ? Config::currentMISSION->opt1 : 0;
    Config::winScore = HudFormat::fixed(mytime, 1);
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myWrite = cam ? cam->getComponent<Write>() : nullptr;
    hv::GameObject* missions = hv::GameObject::find("Missions");
    manageMission = missions ? missions->getComponent<ManageMission>() : nullptr;
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft(Msg1, 0, true);
    winAtStart_ = gameObject().getComponentsInChildren<SanglierOne>(true).empty();
    if (winAtStart_) Utils::Log("animal crossing without animals: won at the start");
}

void SanglierMain::update() {
    if (Config::Step != Config::stepInGame) return;
    if (winAtStart_) {
        winAtStart_ = false;
        MissionOK();
        if (ManageMission* m = manageMission.get()) m->WinMission();
        return;
    }
    mytime -= hv::Time::deltaTime();
    if (mytime < 0) {
        mytime = 0;
        missionFAILED();
    }
    Config::winScore = HudFormat::fixed(mytime, 1);
}

void SanglierMain::missionFAILED() {
    if (Write* hud = myWrite.get()) {
        hud->hasFailedExplication = true;
        hud->failedExplication = "时间到了...";
    }
    if (ManageMission* m = manageMission.get()) m->LostMission();
}

void SanglierMain::TouchObject() {
    if (Config::Step != Config::stepInGame) return;
    Config::currentScore += 1;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void SanglierMain::MissionOK() {
    const float hits = Config::currentScore;
    const float star3 = Config::currentMISSION ? Config::currentMISSION->star3 : 0;
    const float star2 = Config::currentMISSION ? Config::currentMISSION->star2 : 0;
    Config::winNbStar = hits <= star3 ? 3 : hits <= star2 ? 2 : 1;
    Config::winScore = HudFormat::shortFloat(hits);
}

}  // namespace game
