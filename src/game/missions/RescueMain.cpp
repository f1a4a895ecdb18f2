/*
 * Runs a countdown against the drive to a fixed point. start loads the seconds from the mission
 * record, and update ticks them, shows time and distance through Config, and decides the run. The
 * winScore text links the two halves: update writes it and missionOK reads it back for the rating.
 */
#include "game/missions/RescueMain.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/missions/StarRules.h"
#include "game/player/CarPhysics.h"
#include "game/ui/Write.h"

namespace game {

void RescueMain::awake() {
    hv::GameObject* car = hv::GameObject::find("Player");
    myPlayer = car ? car->getComponent<CarPhysics>() : nullptr;
}

void RescueMain::start() {
    isFinnished = false;
    Config::currentScore = 0;
    mytime = Config::currentMISSION ? Config::currentMISSION->opt1 : 0;
    Config::winScore = HudFormat::fixed(mytime, 1);
    findMissionPartners();
    if (Config::currentMISSION && Config::currentMISSION->opt2 == 1)
        Msg1 = "前往车祸地点\n快一点!!";
    showObjective(Msg1);
}

void RescueMain::update() {
    if (!tickClock(-1)) return;
    // Tested before the arrival, so a car that gets there in the frame the time runs out has still
    // lost.
    if (mytime < 0) {
        mytime = 0;
        loseMission("太晚了...");
        return;
    }
    Config::winScore = HudFormat::fixed(mytime, 1);

    const hv::GameObject* scene = Beacon.get();
    CarPhysics* car = myPlayer.get();
    // Without a beacon or car there is no arrival, but the clock above keeps running.
    if (!scene || !car) return;
    const hv::Vector3 a = scene->transform().position();
    const hv::Vector3 b = car->transform().position();
    // Height is ignored. The shown distance is scaled and rounded, 90 units giving 50, while the
    // arrival test uses the raw d.
    const float d = std::hypot(a.x - b.x, a.z - b.z);
    // nearbyint: to nearest, ties to even.
    Config::currentScore = std::nearbyint(d / kUnitsPerMetre);
    // A car reversing fast past the scene has not stopped there: the speed counts either way.
    if (d < kArrivalDistance && std::abs(car->Speed) < kArrivalSpeed) missionOK();
}

void RescueMain::missionOK() {
    float t = 0;
    // Rates the one-decimal time on the HUD, not mytime, so stars and score text agree. The rule
    // is strict: exactly star3 seconds left earns two stars.
    HudFormat::parseNumber(Config::winScore, t);
    winMission(StarRules::moreIsBetterStrict(record(), t), HudFormat::shortFloat(t));
}

}  // namespace game
