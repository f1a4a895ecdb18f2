/*
 * Keeps the count of cleared objects directly in Config::currentScore: start zeroes it, each
 * DemolitionOne adds one through touchObject, and MissionOK rates it, a higher count being better.
 */
#include "game/missions/DemolitionCount.h"

#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/missions/StarRules.h"

namespace game {

void DemolitionCount::start() {
    isFinnished = false;
    Config::currentScore = 0;
    findMissionPartners();
    showObjective(Msg1);
}

void DemolitionCount::touchObject() {
    Config::currentScore += 1;
}

void DemolitionCount::MissionOK() {
    finishOnce();
    const float n = Config::currentScore;
    rate(StarRules::moreIsBetter(record(), n), HudFormat::shortFloat(n));
}

}  // namespace game
