/*
 * Keeps the star count of a course in Config::currentScore, from its reset in start through
 * getStar to the rating in MissionOK. Derived classes supply only the objective text.
 */
#include "game/missions/StarCourse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/missions/StarRules.h"

namespace game {

void StarCourse::start() {
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    showObjective(objective());
}

void StarCourse::getStar() {
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    Config::currentScore += 1;
}

// Reads the count without changing it.
void StarCourse::MissionOK() {
    const float n = Config::currentScore;
    rate(StarRules::moreIsBetter(record(), n), HudFormat::shortFloat(n));
}

}  // namespace game
