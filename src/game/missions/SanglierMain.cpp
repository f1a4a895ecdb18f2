/*
 * Counts animal hits during a timed drive. start sets the clock and checks that there are animals
 * at all, update ticks the time, and TouchObject raises the count in Config::currentScore.
 * MissionOK only rates that count and does not end the mission.
 */
#include "game/missions/SanglierMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ai/SanglierOne.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/StarRules.h"

namespace game {

void SanglierMain::start() {
    Config::currentScore = 0;
    mytime = Config::currentMISSION ? Config::currentMISSION->opt1 : 0;
    Config::winScore = HudFormat::fixed(mytime, 1);
    findMissionPartners();
    showObjective(Msg1);
    // The search takes in inactive animals too, so a herd that is still switched off does not
    // count as missing.
    winAtStart_ = gameObject().getComponentsInChildren<SanglierOne>(true).empty();
    if (winAtStart_) Utils::Log("animal crossing without animals: won at the start");
}

void SanglierMain::update() {
    if (!RunState::isDriving()) return;
    if (winAtStart_) {
        // Cleared first so this branch runs once. MissionOK then rates zero or few hits before the
        // win is declared, as it does not declare one itself.
        winAtStart_ = false;
        MissionOK();
        if (finishOnce()) declareWin();
        return;
    }
    if (!tickClock(-1)) return;
    if (mytime < 0) {
        // The loss does not return early: the line below still writes the clamped 0 to the HUD.
        mytime = 0;
        missionFAILED();
    }
    Config::winScore = HudFormat::fixed(mytime, 1);
}

void SanglierMain::missionFAILED() {
    loseMission("时间到了...");
}

void SanglierMain::TouchObject() {
    if (!RunState::isDriving()) return;
    Config::currentScore += 1;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void SanglierMain::MissionOK() {
    const float hits = Config::currentScore;
    rate(StarRules::lessIsBetter(record(), hits), HudFormat::shortFloat(hits));
}

}  // namespace game
