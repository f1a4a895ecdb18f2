#include "game/missions/FollowCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionOutcome.h"
#include "game/core/HudFormat.h"
#include "game/ui/Write.h"

namespace game {

FollowCar::FollowCar() {
    defineMethod("missionOK", [this] { missionOK(); });
}

void FollowCar::start() {
    onceFinish = false;
    Config::winScore = std::string("0");
    Config::currentScore = -1;
    distance = 1000;
    maxDistance = 0;
    hv::GameObject* limo = aiCar.get();
    aimainCar = limo ? limo->getComponent<AIMain>() : nullptr;
    myWrite = findHud();
    myCar = hv::GameObject::find("Player");
    manageMission = findManager();
    const float opt3 = Config::currentMISSION ? Config::currentMISSION->opt3 : 0;
    const std::string& objective = opt3 == 1 ? Msg2 : opt3 == 2 ? Msg3 : Msg1;
    if (Write* hud = myWrite.get()) {
        hud->ecrireTopLeft(objective, 0, true);
        if (limo) hud->changeBeacon(limo);
    }
}

void FollowCar::update() {
    if (waitBegin != 0 && countBegin != waitBegin && Config::Step == Config::stepInGame) {
        countBegin += hv::Time::deltaTime();
        if (countBegin <= waitBegin) return;
        countBegin = waitBegin;
    }
    if (Config::Step != Config::stepInGame) return;
    const hv::GameObject* player = myCar.get();
    const hv::GameObject* limo = aiCar.get();
    if (!player || !limo) return;
    const hv::Vector3 a = player->transform().position(), b = limo->transform().position();
    v2Heli = {a.x, a.z};
    v2Car = {b.x, b.z};
    // The floor comes before the division: whole units, then display metres.
    distance = std::floor(std::hypot(a.x - b.x, a.z - b.z)) / kUnitsPerMetre;
    if (distance > DistanceFailed) {
        loseMission("你已经跑得远远的了...");
        return;
    }
    const AIMain* ai = aimainCar.get();
    if (ai && ai->isFinnish && !onceFinish) {
        onceFinish = true;
        invoke("missionOK", kArrivalDelay);
        return;
    }
    maxDistance = std::max(maxDistance, distance);
    Config::currentScore = maxDistance;
    Config::winScore = HudFormat::fixed(distance, 1);
}

void FollowCar::missionOK() {
    if (Config::Step != Config::stepInGame) return;
    const OneMission* m = Config::currentMISSION ? &*Config::currentMISSION : nullptr;
    Config::winNbStar = starsAtMost(maxDistance, m ? m->star3 : 0, m ? m->star2 : 0);
    Config::winScore = HudFormat::fixed(maxDistance, 1);
    if (Write* hud = myWrite.get()) hud->changeTextFin();
    if (ManageMission* manager = manageMission.get()) manager->WinMission();
}

void FollowCar::CollisionAi() {
    if (onceFinish) return;
    if (AIMain* ai = aimainCar.get()) ai->PlayerHitAI();
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    loseMission("你打了总统...");
}

}  // namespace game
