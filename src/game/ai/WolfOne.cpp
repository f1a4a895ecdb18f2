/*
 * Runs one herd animal as a state machine on stepAnim. Attack() and GoNextCheck() pick the state,
 * fixedUpdate() carries it out while driving, and option1() decides between wolf and sheep and
 * whether the animal halts at each waypoint. isOut is the final latch: each way of leaving tests
 * it, sets it and calls OneMore(), so an animal is counted once.
 */
#include "game/ai/WolfOne.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "game/ai/WolfCheck.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace game {

namespace {
constexpr float kWolfOption = 1;
constexpr float kStopAtEachOption = 2;
/// Distance at which the animal's wanted speed and turn reach their caps.
constexpr float kEaseDistance = 45;
constexpr float kEaseDegrees = 45;
constexpr float kSpeedRate = 6;
}  // namespace

float WolfOne::option1() const {
    // Without a chosen mission the animal is a wolf.
    return Config::currentMISSION ? Config::currentMISSION->opt1 : kWolfOption;
}

bool WolfOne::isWolf() const {
    return option1() == kWolfOption;
}

std::string WolfOne::SheepOrWolfAnim(std::string_view requested) {
    const bool wolf = isWolf();
    if (requested == "idle") return wolf ? "idleLookAround" : "idle1";
    if (requested == "run") {
        if (wolf) return "run";
        // Relies on GoNextCheck() raising check before it plays "run": the first drive sees 1 and
        // gets the faster cap.
        if (check == 1) {
            MAXSPEED = kSheepFirstRun;
            return "run";
        }
        MAXSPEED = kSheepWalk;
        return "walk";
    }
    if (requested == "death") return "death";
    if (requested == "attack") return wolf ? "standBite" : "idle1";
    return {};
}

void WolfOne::play(std::string_view requested, bool fade, float speed) {
    // Looked up before the animation is tested, so a sheep's MAXSPEED changes even when there is
    // nothing to play.
    const std::string clip = SheepOrWolfAnim(requested);
    hv::Animation* a = anim_.get();
    if (!a || clip.empty()) return;
    if (fade)
        animals::fadeTo(a, clip, speed);
    else
        a->play(clip);
}

void WolfOne::awake() {
    myMission = HerdRef::find(gameObject());
    anim_ = gameObject().getComponentInChildren<hv::Animation>(true);
    body_ = gameObject().getComponent<hv::Rigidbody>();
    sound_ = gameObject().getComponent<hv::AudioSource>();
    play("idle", false);
    stepAnim = 0;
    countTime = 0;
    currentCheck = firstCheck;
    const WolfCheck* first = currentCheck.get();
    // With no chain the goal is its own position; fixedUpdate() then makes it leave.
    vGoal = first ? first->transform().position() : transform().position();
}

void WolfOne::start() {
    animals::keepInside(*this);
}

void WolfOne::backInside() {
    if (!isOut) leave();
}

void WolfOne::GoNextCheck() {
    // A repeated call while moving would raise check and drop the speed to zero again.
    if (stepAnim == 2) return;
    check += 1;
    isAlmostOut = true;
    stepAnim = 2;
    play("run");
    currentSpeedMove = 0;
    if (option1() == kStopAtEachOption) playSound();
}

void WolfOne::Attack() {
    // Moving takes precedence over a threat, whereas GoNextCheck() may interrupt one.
    if (stepAnim == 1 || stepAnim == 2) return;
    countTime = 0;
    stepAnim = 1;
    play("attack");
    if (isWolf()) playSound();
}

float WolfOne::moveToGoal(float dt) {
    const float yaw = transform().eulerAngles().y;
    param_.calculParam(transform().position(), vGoal, yaw);
    // With a cap of 0.1 the speed eases only within 4.5 units of the goal, since 4.5 / 45 = 0.1.
    // The turn likewise stays at 0.5 until the angle is below 22.5 degrees.
    const float speed = hv::mathf::clamp(param_.distanceXZ / kEaseDistance, -MAXSPEED, MAXSPEED);
    const float turn = hv::mathf::clamp(param_.angleXZ / kEaseDegrees, -MAXTURN, MAXTURN);
    // The min keeps a long step from overshooting; a step of 0.02 s closes 12 % of the gap.
    currentSpeedMove = hv::mathf::lerp(currentSpeedMove, speed, std::min(1.0f, kSpeedRate * dt));
    hv::Rigidbody* body = body_.get();
    animals::moveForward(*this, body, currentSpeedMove);
    animals::turnTo(*this, body, yaw + turn);
    return param_.distanceXZ;
}

void WolfOne::leave() {
    isOut = true;
    if (AnimalHerd* herd = myMission.get()) herd->OneMore();
    stepAnim = 0;
    // A kinematic body is no longer pushed by the car, so the animal stays where its chain ended.
    if (hv::Rigidbody* body = body_.get()) body->setIsKinematic(true);
    play("idle");
}

void WolfOne::fixedUpdate() {
    if (!RunState::isDriving() || isOut) return;
    const WolfCheck* goal = currentCheck.get();
    if (!goal || animals::beyondWorld(transform().position())) {
        // No chain to follow, or pushed out of the world: it has left.
        leave();
        return;
    }
    const float dt = hv::Time::fixedDeltaTime();
    if (stepAnim == 2) {
        if (moveToGoal(dt) >= goal->minDistanceOK) return;
        if (WolfCheck* next = goal->nextId.get()) {
            currentCheck = next;
            vGoal = next->transform().position();
            // Other animals keep stepAnim at 2 and head for the next waypoint on the following
            // step. Here the cleared isAlmostOut hands the sheep back to the controller, and
            // GoNextCheck() must start it again.
            if (option1() == kStopAtEachOption) {
                stepAnim = 0;
                play("idle");
                isAlmostOut = false;
            }
            return;
        }
        leave();
    } else if (stepAnim == 1) {
        countTime += dt;
        if (countTime >= kThreatSeconds) {
            stepAnim = 0;
            play("idle");
        }
    }
}

void WolfOne::onCollisionEnter(const hv::Collision& c) {
    if (!c.gameObject || c.gameObject->layer() != animals::kCarLayer) return;
    if (!RunState::isDriving() || isOut) return;
    // A hit is reported twice on purpose of the count: as a touch, and through OneMore() as an
    // animal gone.
    if (AnimalHerd* herd = myMission.get()) herd->TouchObject();
    isOut = true;
    if (AnimalHerd* herd = myMission.get()) herd->OneMore();
    play("death", true, 2);
    // The body stays dynamic but cannot tip over; it can still slide and turn about the vertical.
    if (hv::Rigidbody* body = body_.get())
        body->setConstraints(hv::RigidbodyConstraints::FreezeRotationX |
                             hv::RigidbodyConstraints::FreezeRotationZ);
}

void WolfOne::onTriggerEnter(hv::Collider& other) {
    // Unlike a hit, this counts outside driving too.
    if (other.gameObject().layer() != animals::kWaterLayer || isOut) return;
    // Pushed into the water: it has left, it is not hurt.
    isOut = true;
    if (AnimalHerd* herd = myMission.get()) herd->OneMore();
}

void WolfOne::playSound() {
    if (hv::AudioSource* s = sound_.get()) s->play();
}

}  // namespace game
