/*
 * Runs a herding mission of one of two kinds, chosen by the mission's first option: wolves to
 * scare off or sheep to bring home. start gathers the animals and begins the repeating calls, and
 * update drives each animal by its distance from the car and points the beacon at the nearest.
 * OneMore counts an animal and, when none is left, rates the run and schedules missionEnd, which
 * declares the win. Score, distance and time are shared through Config.
 */
#include "game/missions/BirdExt.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ai/WolfOne.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/core/Utils.h"
#include "game/missions/StarRules.h"
#include "game/ui/Write.h"

namespace game {

namespace {
constexpr float kWolfOption = 1;
constexpr float kThreeCallsOption = 2;
constexpr float kFirstCallSeconds = 2;
constexpr int kWhiteText = 0;
constexpr int kRedText = 1;
constexpr int kGreenText = 2;

// Without a current mission the wolf kind is played.
float option1() {
    return Config::currentMISSION ? Config::currentMISSION->opt1 : kWolfOption;
}

bool animating() {
    return RunState::isInPlay();
}
}  // namespace

// invoke finds these by name, so the strings must match the ones passed to it.
BirdExt::BirdExt() {
    defineMethod("PlayWolf", [this] { PlayWolf(); });
    defineMethod("missionEnd", [this] { missionEnd(); });
}

bool BirdExt::isWolves() const {
    return option1() == kWolfOption;
}

// The 5 is only text; OneMore decides the end by the animals still left, not by this number.
std::string BirdExt::objective() const {
    return (isWolves() ? "找到并吓走5只狼 : " : "找到并带回5只羊 : ") + std::to_string(nbWolfFind) +
           " / 5";
}

void BirdExt::start() {
    Config::winScore = "0";
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    nbWolfFind = 0;
    isFinished = false;
    findMissionPartners();
    allChildren.clear();
    for (WolfOne* w : gameObject().getComponentsInChildren<WolfOne>(true))
        allChildren.emplace_back(w);
    myHover = hv::GameObject::find(names::Player);
    showObjective(objective());
    if (allChildren.empty()) {
        Utils::Log("herding without animals: won at the start");
        isFinished = true;
        Config::currentScore2 = -1;
        rateHerd();
        // The win waits for update to see the player driving, since start may run before that.
        winAtStart_ = true;
        return;
    }
    invoke("PlayWolf", kFirstCallSeconds);
}

// Each call schedules the next, so the chain ends with the first one that finds the game not in
// play or the mission finished.
void BirdExt::PlayWolf() {
    if (!animating() || isFinished) return;
    hv::AudioSource* own = gameObject().getComponent<hv::AudioSource>();
    if (own && option1() == kThreeCallsOption) {
        const int pick = Utils::nbRandom(3);
        own->setClip(pick == 0 ? clip1 : pick == 1 ? clip2 : clip3);
    }
    if (own) own->play();
    invoke("PlayWolf", static_cast<float>(Utils::nbRandom(5) + 7));
}

void BirdExt::update() {
    if (winAtStart_ && RunState::isDriving()) {
        winAtStart_ = false;
        declareWin();
        return;
    }
    if (!animating() || isFinished) return;
    const float dt = hv::Time::deltaTime();
    const float r = refreshDist + dt;
    // The beacon is aimed again about once a second, while the distances below are measured every
    // frame.
    const bool retarget = r >= 1;
    refreshDist = retarget ? 0 : r;

    const hv::GameObject* car = myHover.get();
    float nearest = kNoAnimal;
    float best = kNoAnimal;
    if (car) {
        const hv::Vector3 from = car->transform().position();
        for (const hv::Ref<WolfOne>& ref : allChildren) {
            WolfOne* animal = ref.get();
            if (!animal || animal->isOut || animal->isAlmostOut) continue;
            const float d = (animal->transform().position() - from).magnitude();
            // The beacon moves at each closer animal, so the last move wins: distances of 90, 40
            // and 60 aim it at 90, then 40, and leave it there.
            if (retarget && d < best) {
                if (Write* w = hud()) w->changeBeacon(&animal->gameObject());
                best = d;
            }
            nearest = std::min(nearest, d);
            // Tested first, so an animal within both distances runs on instead of attacking.
            if (d < kRunOnWithin)
                animal->GoNextCheck();
            else if (d < kThreatWithin)
                animal->Attack();
        }
    }
    // With no car or no animal left to find, this is kNoAnimal scaled down.
    Config::currentScore2 = nearest / kDistanceScale;
    if (!tickClock(1)) return;
    Config::winScore = HudFormat::fixed(mytime, 1);
}

// Each hurt animal adds one to currentScore, which rateHerd later reads as the count of hurt
// animals.
void BirdExt::TouchObject() {
    if (!RunState::isDriving() || isFinished) return;
    if (Write* w = hud())
        w->ecrireTopLeft(isWolves() ? "你伤害了一只狼 !" : "你伤害了一只羊 !", kRedText, true);
    if (hv::AudioSource* hurt = audioHurt.get()) hurt->play();
    Config::currentScore += 1;
}

void BirdExt::OneMore() {
    nbWolfFind += 1;
    showObjective(objective());
    hv::AudioSource* ok = audioOk.get();
    // Reads isOut, so the caller must have set it on the counted animal first, or the last one
    // would still seem left.
    const bool anyLeft = std::any_of(allChildren.begin(), allChildren.end(), [](const auto& ref) {
        const WolfOne* w = ref.get();
        return w && !w->isOut;
    });
    if (anyLeft || isFinished) {
        if (ok) ok->play();
        return;
    }
    if (ok) {
        ok->setClip(succes);
        ok->play();
    }
    // Stops update and the calls, and keeps a further OneMore from scheduling a second end.
    isFinished = true;
    Config::currentScore2 = -1;
    if (Write* w = hud())
        w->ecrireTopLeft(isWolves() ? "好的 !! 狼一家已经离开了" : "好的 !! 羊在农场里", kGreenText,
                         false);
    rateHerd();
    invoke("missionEnd", kMissionEndSeconds);
}

// Sheep are rated by how few were hurt, wolves by the time and by whether none was hurt.
void BirdExt::rateHerd() {
    const float hurt = Config::currentScore;
    if (!isWolves()) {
        rate(StarRules::lessIsBetter(record(), hurt), HudFormat::shortFloat(hurt));
        return;
    }
    // nearbyint: to the nearest tenth, an exact half to the even one.
    const float t = std::nearbyint(mytime * 10.0f) / 10.0f;
    // A clock of 12.25 becomes 122.5, then 122, so 12.2 is both rated and shown.
    rate(StarRules::inTimeUntouched(record(), t, hurt != 0), HudFormat::fixed(t, 1));
}

// A player who stopped driving during the delay gets no win.
void BirdExt::missionEnd() {
    if (RunState::isDriving()) declareWin();
}

}  // namespace game
