/*
 * Moves a timed course along a linked chain of checkpoints. awake resets the run and takes
 * firstCheck as the current one, start lights it, and from then on the lit CheckWarn calls
 * validCheckPoint, which follows nextCheck until there is none. The last checkpoint arms the goal,
 * finishes the run and rates mytime together with the flag set by TouchCone. Objective text, clock
 * and rating apply only to checkpoint missions.
 */
#include "game/missions/CheckMain.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/Clignote.h"
#include "game/missions/StarRules.h"
#include "game/ui/Write.h"

namespace game {

namespace {
constexpr float kConesOption = 0;
constexpr float kGrassOption = 1;

// Without a current mission the result is -1, which matches neither option, so no objective or
// rating follows from it.
float option1() {
    return Config::currentMISSION ? Config::currentMISSION->opt1 : -1;
}
}  // namespace

// For example 12.25 s gives 122.5, then 122, hence 12.2, while 12.75 s gives 127.5, then 128,
// hence 12.8.
float CheckMain::roundToTenth(float seconds) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return std::nearbyint(seconds * 10.0f) / 10.0f;
}

void CheckMain::awake() {
    isFinnished = false;
    isTouchCone = false;
    mytime = 0;
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    currentCheck = firstCheck;
    if (hv::GameObject* goal = hv::GameObject::find("EndMission"))
        myWarn = goal->getComponent<Clignote>();
    findMissionPartners();
    isCheckpointMainMission =
        Config::currentMISSION && Config::currentMISSION->Type == Config::typeCheckpoint;
}

void CheckMain::start() {
    // CheckWarn::awake ends by unlighting its checkpoint, so the first one has to be lit after
    // that.
    if (CheckWarn* check = currentCheck.get()) check->startClignote();
    if (!isCheckpointMainMission) return;
    if (Write* hud = myWrite.get()) {
        if (option1() == kConesOption)
            hud->ecrireTopLeft("完成巡逻", 0, true);
        else if (option1() == kGrassOption)
            hud->ecrireTopLeft("高速240 千米/时 \n完成巡逻", 0, true);
    }
    pointArrow();
}

void CheckMain::update() {
    if (!isCheckpointMainMission || !tickClock()) return;
    Config::winScore = HudFormat::fixed(mytime, 1);
}

void CheckMain::TouchCone() {
    Config::currentScore += 1;
    isTouchCone = true;
}

void CheckMain::validCheckPoint() {
    if (!RunState::isDriving()) return;
    CheckWarn* check = currentCheck.get();
    if (check) check->stopClignote();
    // An empty currentCheck is handled like the last checkpoint: there is no next one and the
    // course ends.
    if (CheckWarn* next = check ? check->nextCheck.get() : nullptr) {
        playSound();
        currentCheck = next;
        next->startClignote();
        pointArrow();
        return;
    }

    // EndMission ignores the car while this blinker is off.
    if (Clignote* warn = myWarn.get()) warn->setWarning(true);
    finishOnce();
    playSound();
    if (Write* hud = myWrite.get()) hud->ecrireTopLeft("干得不错 !", 2, false);
    if (!isCheckpointMainMission) return;

    // Rounded before rating, so that the stars are judged on the same tenth that goes into the
    // score text.
    const float t = roundToTenth(mytime);
    const float opt1 = option1();
    if (opt1 != kConesOption && opt1 != kGrassOption) return;
    rate(StarRules::inTimeUntouched(record(), t, isTouchCone), HudFormat::fixed(t, 1));
}

void CheckMain::playSound() {
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

void CheckMain::pointArrow() {
    Write* hud = myWrite.get();
    CheckWarn* check = currentCheck.get();
    if (hud && check) hud->changeBeacon(&check->gameObject());
}

}  // namespace game
