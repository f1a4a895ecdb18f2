#include "game/missions/NoescapeMain.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionOutcome.h"
#include "game/ui/Write.h"

namespace game {

void NoescapeMain::awake() {
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    myWrite = findHud();
    manageMission = findManager();
}

void NoescapeMain::start() {
    const bool shoot = Config::currentMISSION && Config::currentMISSION->opt3 == 1;
    if (Write* hud = myWrite.get())
        hud->ecrireTopLeft(shoot ? "击毙所有歹徒 !" : "把对手推下大桥 !", 0, false);
}

void NoescapeMain::isOUT(bool playMusic) {
    if (Config::Step != Config::stepInGame) return;
    Config::currentScore2 += 1;
    Config::currentScore += 1;
    if (playMusic)
        if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    decided();
}

void NoescapeMain::finishOK() {
    if (Config::Step != Config::stepInGame) return;
    Config::currentScore2 += 1;
    decided();
}

void NoescapeMain::decided() {
    const OneMission* m = Config::currentMISSION ? &*Config::currentMISSION : nullptr;
    if (!m || Config::currentScore2 < m->opt2) return;
    if (Config::currentScore == 0) {
        loseMission("所有对手都逃脱了...");
        return;
    }
    const int n = static_cast<int>(Config::currentScore);
    Config::winNbStar = starsAtLeast(static_cast<float>(n), m->star3, m->star2);
    Config::winScore = std::to_string(n);
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

}  // namespace game
