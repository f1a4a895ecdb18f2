/*
 * Runs a race along checkpoints chained by nextCheck. While the car is driving, update() works out
 * the player's place from the distances to currentCheck and loses the race once the rivals have
 * all reached their goal. validCheckPoint() moves currentCheck along the chain, returns to
 * firstCheck for another lap and, after the last one, wins with the final place.
 * Config::currentScore holds the completed laps and currentScore2 the live place.
 */
#include "game/missions/RaceCheckpoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/StarRules.h"
#include "game/ui/Write.h"

namespace game {

namespace {

constexpr int kStartingPosition = 4;

// Height is left out, so a slope or a bridge does not change who counts as closer.
float planarDistance(const hv::Vector3& a, const hv::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A lap with no entry in the checkpoint's table gives null, which both callers treat as no rival
// having passed yet.
const std::vector<hv::Ref<RaceCar>>* passedIn(const CheckWarn& check, int lap) {
    if (lap < 0 || static_cast<size_t>(lap) >= check.AIPassCheckByTour.size()) return nullptr;
    return &check.AIPassCheckByTour[static_cast<size_t>(lap)].listAiCar;
}

bool hasPassed(const CheckWarn& check, int lap, const AIMain* car) {
    const auto* list = passedIn(check, lap);
    if (!list) return false;
    const RaceCar* asCar = car;
    return std::any_of(list->begin(), list->end(),
                       [&](const hv::Ref<RaceCar>& r) { return r.get() == asCar; });
}

}  // namespace

void RaceCheckpoint::awake() {
    Config::winScore = std::string("0");
    Config::currentScore = 0;
    Config::currentScore2 = kStartingPosition;
    currentCheck = firstCheck;
    findMissionPartners();
    myPlayer = hv::GameObject::find(names::Player);
    myAudioOk = gameObject().getComponent<hv::AudioSource>();
}

void RaceCheckpoint::start() {
    if (CheckWarn* check = currentCheck.get()) light(*check);
    showObjective("不要错过检查站");
    if (Write* w = hud())
        if (CheckWarn* check = currentCheck.get()) w->changeBeacon(&check->gameObject());
}

void RaceCheckpoint::light(CheckWarn& check) {
    check.startClignote();
    if (Write* w = hud()) w->changeBeacon(&check.gameObject());
}

// Adds the rivals listed as past currentCheck in this lap to those on the player's stretch that
// are nearer to it, plus one for the player. With 2 past and 1 nearer, the place is 2 + 1 + 1 = 4.
// A rival not yet past the previous checkpoint is not counted, however near it is in a straight
// line.
int RaceCheckpoint::livePosition(int lap, float playerDistance) const {
    const CheckWarn* check = currentCheck.get();
    if (!check) return 1;
    const CheckWarn* previous = check->previousCheck.get();
    int closer = 0;
    for (const hv::Ref<AIMain>& ref : AIcars) {
        const AIMain* car = ref.get();
        if (!car) continue;
        const bool sameStretch =
            !hasPassed(*check, lap, car) && (!previous || hasPassed(*previous, lap, car));
        if (sameStretch && planarDistance(car->transform().position(),
                                          check->transform().position()) < playerDistance)
            ++closer;
    }
    const auto* ahead = passedIn(*check, lap);
    return static_cast<int>(ahead ? ahead->size() : 0) + closer + 1;
}

void RaceCheckpoint::update() {
    if (!RunState::isDriving()) return;
    const CheckWarn* check = currentCheck.get();
    const hv::GameObject* player = myPlayer.get();
    if (check && player) {
        const int lap = static_cast<int>(Config::currentScore);
        const float p =
            planarDistance(player->transform().position(), check->transform().position());
        Config::currentScore2 = static_cast<float>(livePosition(lap, p));
    }
    bool allFinished = true;
    for (const hv::Ref<AIMain>& ref : AIcars) {
        // A rival removed from the scene has not finished before the player.
        const AIMain* car = ref.get();
        allFinished = allFinished && car && car->isGoal;
    }
    if (allFinished) loseMission("你是最后一个");
}

void RaceCheckpoint::validCheckPoint() {
    if (!RunState::isDriving()) return;
    CheckWarn* check = currentCheck.get();
    if (!check) return;
    // Stopping has to come before light(): in a lap with a single checkpoint the next one is this
    // same object, and the reverse order would leave it stopped.
    check->stopClignote();
    const OneMission* m = Config::currentMISSION ? &*Config::currentMISSION : nullptr;
    const float laps = m ? m->opt1 : 1;
    CheckWarn* next = check->nextCheck.get();
    // currentScore counts completed laps from 0. With opt1 at 3, the end of the chain leads back
    // to firstCheck at 0 and at 1; at 2 next stays null and the race finishes below.
    if (!next && Config::currentScore < laps - 1) {
        next = firstCheck.get();
        Config::currentScore += 1;
    }
    if (next) {
        if (hv::AudioSource* ok = myAudioOk.get()) ok->play();
        currentCheck = next;
        light(*next);
        return;
    }
    // A removed rival counts as unfinished here too, in line with update(). With opt2 at 4 and one
    // of three rivals at its goal, 2 are unfinished and the place is 4 - 2 = 2; with none at the
    // goal it is 4 - 3 = 1.
    int unfinished = 0;
    for (const hv::Ref<AIMain>& ref : AIcars)
        if (const AIMain* car = ref.get(); !car || !car->isGoal) ++unfinished;
    // However few cars the race names, nobody finishes better than first.
    const int position = std::max(1, static_cast<int>(m ? m->opt2 : 1) - unfinished);
    winMission(StarRules::lessIsBetter(record(), static_cast<float>(position)),
               std::to_string(position));
}

}  // namespace game
