/*
 * Runs an escort mission: update turns the ground gap to aiCar into display metres, loses the
 * mission when it is too large and keeps the largest value for the rating. When the AI car reports
 * its arrival, update marks the win as due, and missionOK, registered by name in the constructor,
 * rates and declares it after kArrivalDelay. CollisionAi is the other way to lose.
 */
#include "game/missions/FollowCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/missions/StarRules.h"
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
    findMissionPartners();
    myCar = hv::GameObject::find(names::Player);
    const float opt3 = record().opt3;
    // Missions 5 and 17 carry opt3 1 in the catalogue and so open with Msg2.
    showObjective(opt3 == 1 ? Msg2 : opt3 == 2 ? Msg3 : Msg1);
    if (Write* w = hud(); w && limo) w->changeBeacon(limo);
}

void FollowCar::update() {
    // Until the wait is over neither the gap nor the arrival is checked; setting countBegin equal
    // to waitBegin then switches this block off.
    if (waitBegin != 0 && countBegin != waitBegin && RunState::isDriving()) {
        countBegin += hv::Time::deltaTime();
        if (countBegin <= waitBegin) return;
        countBegin = waitBegin;
    }
    if (!RunState::isDriving()) return;
    const hv::GameObject* player = myCar.get();
    const hv::GameObject* limo = aiCar.get();
    if (!player || !limo) return;
    const hv::Vector3 a = player->transform().position(), b = limo->transform().position();
    v2Heli = {a.x, a.z};
    v2Car = {b.x, b.z};
    // The floor comes before the division: whole units, then display metres.
    distance = std::floor(std::hypot(a.x - b.x, a.z - b.z)) / kUnitsPerMetre;
    // With a limit of 2, a gap of 3.9 units gives 3 / 1.5 = 2 and holds, while 4 units give 2.67
    // and lose.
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
    if (!RunState::isDriving() || !finishOnce()) return;
    rate(StarRules::lessIsBetter(record(), maxDistance), HudFormat::fixed(maxDistance, 1));
    if (Write* w = hud()) w->changeTextFin();
    declareWin();
}

void FollowCar::CollisionAi() {
    // From the arrival on a touch no longer counts, so it cannot undo the win that is due.
    if (onceFinish) return;
    if (AIMain* ai = aimainCar.get()) ai->PlayerHitAI();
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    loseMission("你打了总统...");
}

}  // namespace game
