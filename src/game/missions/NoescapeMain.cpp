/*
 * Tallies the cars of a chase and ends it once enough are decided. isOUT() raises both scores and
 * finishOK() only currentScore2; each then calls decided(), which compares that total with opt2.
 * The counters live in Config, so awake() zeroes them to keep an earlier count out.
 */
#include "game/missions/NoescapeMain.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/StarRules.h"

namespace game {

void NoescapeMain::awake() {
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    findMissionPartners();
}

void NoescapeMain::start() {
    const bool shoot = Config::currentMISSION && Config::currentMISSION->opt3 == 1;
    showObjective(shoot ? "击毙所有歹徒 !" : "把对手推下大桥 !", false);
}

void NoescapeMain::isOUT(bool playMusic) {
    if (!RunState::isDriving()) return;
    Config::currentScore2 += 1;
    Config::currentScore += 1;
    if (playMusic)
        if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    decided();
}

void NoescapeMain::finishOK() {
    if (!RunState::isDriving()) return;
    Config::currentScore2 += 1;
    decided();
}

// With opt2 at 5, three isOUT() and two finishOK() calls give currentScore2 5 and currentScore 3,
// so the chase is won and rated on 3. Without a mission record there is no opt2 to reach, and
// nothing is decided.
void NoescapeMain::decided() {
    const OneMission* m = Config::currentMISSION ? &*Config::currentMISSION : nullptr;
    if (!m || Config::currentScore2 < m->opt2) return;
    if (Config::currentScore == 0) {
        loseMission("所有对手都逃脱了...");
        return;
    }
    const int n = static_cast<int>(Config::currentScore);
    winMission(StarRules::moreIsBetter(*m, static_cast<float>(n)), std::to_string(n));
}

}  // namespace game
