/*
 * Counts the different AI cars touched during the crossing and rates the total, fewer being
 * better. CollisionAi fills aicars, update copies its size into Config::currentScore while
 * driving, and MissionOK rates that score rather than the list itself.
 */
#include "game/missions/DodgeMain.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/missions/StarRules.h"

namespace game {

namespace {
/// The effect appears this far above a touched car.
constexpr float kEffectHeight = 2;
}  // namespace

void DodgeMain::start() {
    Config::currentScore = 0;
    findMissionPartners();
    showObjective(Msg1);
}

void DodgeMain::update() {
    if (RunState::isDriving()) Config::currentScore = static_cast<float>(aicars.size());
}

void DodgeMain::CollisionAi(AIMain* car) {
    if (!RunState::isDriving() || !car) return;
    // A car already in the list is ignored, so bumping the same one three times still counts as 1
    // and gives no further effect or sound.
    if (std::find(aicars.begin(), aicars.end(), car) != aicars.end()) return;
    aicars.emplace_back(car);
    if (!balloonExplode.empty())
        hv::instantiate(balloonExplode,
                        car->transform().position() + hv::Vector3{0, kEffectHeight, 0},
                        car->transform().rotation());
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void DodgeMain::MissionOK() {
    // The result of finishOnce decides: on false the mission is not rated here.
    if (!finishOnce()) return;
    // nearbyint: to nearest, an exact half to the even integer.
    const float n = std::nearbyint(Config::currentScore);
    rate(StarRules::lessIsBetter(record(), n), HudFormat::shortFloat(n));
}

void DodgeMain::MissionFailed() {
    loseMission("不要从桥上摔下来 !");
}

}  // namespace game
