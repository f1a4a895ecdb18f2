/*
 * Flies a helicopter along linked waypoints while the player's car tries to stay near it. On a
 * played frame update measures the gap, lets score judge it, then steers toward vGoal and calls
 * passWaypoint when the goal is near enough. passWaypoint moves currentPos and vGoal on, and calls
 * stopScoring and land when the course says so. Two flags split the mission into phases:
 * StopScoring ends the judging while the flight goes on, and isFinnished ends the flight and
 * leaves only runDown.
 */
#include "game/missions/FollowMeCopter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AiMove.h"
#include "game/ai/AiPointToPointMove.h"
#include "game/ai/HeliRotate.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "game/core/Utils.h"
#include "game/missions/Clignote.h"
#include "game/missions/ParcoursInit.h"
#include "game/missions/StarRules.h"
#include "game/ui/Write.h"

namespace game {

namespace {
constexpr float kEngineVolume = 0.8f;

template <typename T>
T* componentOf(const char* name) {
    hv::GameObject* obj = hv::GameObject::find(name);
    return obj ? obj->getComponent<T>() : nullptr;
}

hv::Vector2 groundOf(const hv::Transform& t) {
    const hv::Vector3 p = t.position();
    return {p.x, p.z};
}
}  // namespace

float FollowMeCopter::displayMetres(const hv::Vector2& a, const hv::Vector2& b) {
    // The y of a ground point holds the world z. Points (0, 0) and (3, 4) are 5 units apart, which
    // gives 5 / 1.5 = 3.33 display metres.
    return std::floor(std::hypot(a.x - b.x, a.y - b.y)) / kUnitsPerMetre;
}

void FollowMeCopter::start() {
    wait1sec = 0;
    StopScoring = false;
    Config::winScore = std::string("0");
    Config::currentScore = -1;
    distance = 1000;
    maxDistance = 0;
    isFinnished = false;
    once = false;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>())
        sound->volume = kEngineVolume;

    currentPos = componentOf<ParcoursInit>("ParcoursPos1");
    aiHeli = hv::GameObject::find("AI");
    myHeli = hv::GameObject::find(names::Player);
    myPointToPointMove = gameObject().getComponent<AiPointToPointMove>();
    aiMove = gameObject().getComponent<AiMove>();
    findMissionPartners();
    rotatePale1 = componentOf<HeliRotateY>("ai_pale1");
    rotatePale2 = componentOf<HeliRotateX>("ai_pale2");
    if (const ParcoursInit* pos = currentPos.get()) vGoal = pos->transform().position();
    showObjective(Msg1);
}

void FollowMeCopter::update() {
    const bool playing = RunState::isDriving();
    // While this wait runs the helicopter neither flies nor scores; countBegin set equal to
    // waitBegin marks it as done.
    if (waitBegin != 0 && countBegin != waitBegin && playing) {
        countBegin += hv::Time::deltaTime();
        if (countBegin <= waitBegin) return;
        countBegin = waitBegin;
    }
    // Tested before the playing check, so the rotors keep slowing down even when the player is no
    // longer driving.
    if (isFinnished) {
        runDown();
        return;
    }
    if (!playing) return;
    if (!once) {
        if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
        once = true;
    }

    const hv::GameObject* car = myHeli.get();
    const hv::GameObject* heli = aiHeli.get();
    if (car && heli) {
        v2Car = groundOf(car->transform());
        v2Heli = groundOf(heli->transform());
        distance = displayMetres(v2Car, v2Heli);
    }
    // Scoring comes before the waypoint step, so this frame's gap still enters maxDistance when
    // passing the waypoint freezes the rating.
    if (!StopScoring) score();

    AiPointToPointMove* pilot = myPointToPointMove.get();
    const ParcoursInit* pos = currentPos.get();
    if (!pilot || !pos) return;
    if (pilot->go(vGoal) < pos->minDistanceOK) passWaypoint();
}

void FollowMeCopter::score() {
    // During the grace neither the limit nor maxDistance is touched, so the gap at the start
    // cannot spoil the rating.
    if (wait1sec < kGraceSeconds) {
        wait1sec += hv::Time::deltaTime();
        return;
    }
    // Equal to the limit still holds: only a larger gap loses. isFinnished here means the
    // flight is over, so the loss is declared without it.
    if (distance > DistanceFailed && RunState::isDriving()) declareLoss("你已经跑得远远的了...");
    maxDistance = std::max(maxDistance, distance);
    Config::currentScore = maxDistance;
    Config::winScore = HudFormat::fixed(distance, 1);
}

void FollowMeCopter::passWaypoint() {
    const ParcoursInit* pos = currentPos.get();
    if (!pos) return;
    std::vector<ParcoursInit*> next;
    // Empty references and objects without a ParcoursInit are dropped, so the branches below count
    // usable successors only.
    for (const hv::Ref<hv::GameObject>& ref : pos->nextId)
        if (hv::GameObject* obj = ref.get())
            if (ParcoursInit* p = obj->getComponent<ParcoursInit>()) next.push_back(p);

    if (next.size() >= 2) {
        currentPos = next[static_cast<size_t>(Utils::nbRandom(static_cast<int>(next.size())))];
    } else if (next.size() == 1) {
        // The flag is read only on a waypoint with one usable successor, so a fork does not freeze
        // the score.
        if (pos->isLastScoring) stopScoring();
        currentPos = next.front();
    } else {
        if (!StopScoring) {
            // A course without a last scoring waypoint would never be rated: its end is one.
            Utils::Log("helicopter course ends at \"" + pos->gameObject().name +
                       "\" without a last scoring waypoint; scoring stops there");
            stopScoring();
        }
        land();
    }
    if (const ParcoursInit* now = currentPos.get()) vGoal = now->transform().position();
}

void FollowMeCopter::stopScoring() {
    // Set first: from here update skips score, so maxDistance stays as rated and a growing gap no
    // longer loses.
    StopScoring = true;
    showObjective(Msg10, false);
    rate(StarRules::lessIsBetter(record(), maxDistance), HudFormat::fixed(maxDistance, 1));
    if (Write* w = hud()) w->changeTextFin();
    // The parking lot's goal waits for this moment: reached earlier it would end the chase with
    // a rating never given.
    if (hv::GameObject* goal = hv::GameObject::find(names::EndMission))
        if (Clignote* warn = goal->getComponent<Clignote>()) warn->setWarning(true);
}

void FollowMeCopter::land() {
    // From the next frame update goes to runDown and no longer calls the autopilot.
    isFinnished = true;
    if (AiMove* move = aiMove.get()) move->AllStop();
    if (hv::Rigidbody* body = gameObject().getComponent<hv::Rigidbody>())
        body->setIsKinematic(true);
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) {
        sound->setClip(heliStop);
        sound->volume = kEngineVolume;
        // The landing sound plays once, unlike a looping engine sound.
        sound->loop = false;
        sound->pitch = 1;
        sound->play();
    }
}

void FollowMeCopter::runDown() {
    const float dt = hv::Time::deltaTime();
    // smoothDamp keeps its current rate of change in the variable passed to it, so each rotor
    // needs its own velocity field that lives on between frames.
    if (HeliRotateY* r = rotatePale1.get())
        r->rotationSpeed = hv::mathf::smoothDamp(r->rotationSpeed, kIdleRotor, velocity2,
                                                 kRunDownSeconds, INFINITY, dt);
    if (HeliRotateX* r = rotatePale2.get())
        r->rotationSpeed = hv::mathf::smoothDamp(r->rotationSpeed, kIdleRotor, velocity3,
                                                 kRunDownSeconds, INFINITY, dt);
}

}  // namespace game
