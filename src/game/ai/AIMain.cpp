/*
 * Drives one AI car along its chain of goal groups until it arrives, is wrecked or is stopped.
 * awake() finds the driver and the mission's watcher, start() picks the first goal, and update()
 * waits out the holds, steers through AIMoveToPoint and moves on when the goal is near. isFinnish
 * is the state they share: once it is set, update() and the contact handlers return early. inOUT
 * marks in addition that the car was taken out rather than merely stopped.
 */
#include "game/ai/AIMain.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMoveToPoint.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/SafetyNet.h"

namespace game {

namespace {
constexpr int kWaterLayer = 4;
constexpr int kPlayerLayer = 8;
constexpr int kWreckLayer = 11;
/// The effect appears this far above a wrecked car.
constexpr float kEffectHeight = 2;

int missionType() {
    return Config::currentMISSION ? Config::currentMISSION->Type : Config::typeFreeFlight;
}

bool finite(const hv::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Unsigned angle in degrees between two directions seen from above: (0, 0, 1) and (1, 0, 0) give
// 90. A vector with almost no planar length has no direction and yields 0. The cosine is clamped
// because rounding can carry it just past 1, where acos() returns NaN.
float planarAngle(const hv::Vector3& a, const hv::Vector3& b) {
    const float la = std::hypot(a.x, a.z), lb = std::hypot(b.x, b.z);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    const float c = (a.x * b.x + a.z * b.z) / (la * lb);
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * hv::mathf::RAD2DEG;
}
}  // namespace

void AIMain::awake() {
    myAIMove = gameObject().getComponent<AIMoveToPoint>();
    inOUT = false;
    onceKinematic = false;
    myPlayer = hv::GameObject::find("Player");
    hv::GameObject* mission = hv::GameObject::find("Mission");
    // At most one watcher is looked up, by mission type. The others stay unset, which is why each
    // use below tests the reference first.
    switch (missionType()) {
        case Config::typeNoEscape:
            myNoEscape = PartnerRef<EscapeWatch>::on(mission);
            break;
        case Config::typeDodge:
            myDodge = PartnerRef<DodgeWatch>::on(mission);
            break;
        case Config::typeRadar:
            myRadar = PartnerRef<SpeederWatch>::on(mission);
            break;
        case Config::typeFollowMe:
            myFollow = PartnerRef<EscortWatch>::on(mission);
            break;
        default:
            break;
    }
}

void AIMain::start() {
    currentCheck = firstCheck;
    // Gives leaveWorld() a pose to restore even if the car is lost before poseLost() has recorded
    // one.
    lastGoodPos_ = transform().position();
    lastGoodRot_ = transform().rotation();
    // The net also watches the car once it has finished and its own check is off: a stopped
    // car pushed off the road or through the ground must not fall for ever.
    if (SafetyNet* net = SafetyNet::find()) {
        net_ = net;
        // The callback looks the component up on the car it is given instead of capturing this, so
        // it does nothing once the component is gone.
        net->watch(gameObject(), [](hv::GameObject& car) {
            if (AIMain* ai = car.getComponent<AIMain>()) ai->leaveWorld();
        });
    }
    isFinnish = false;
    isGoal = false;
    countArreter = 0;
    if (AIChecks* group = currentCheck.get()) {
        vGoal = group->getGoal(modeCourse, transform().position());
    } else {
        // Content without a path: the car stays where it stands rather than drive off blind.
        hv::Log::info("AI car '" + gameObject().name + "' has no goal group: it stays put");
        // Set directly, without reporting an arrival to the mission.
        isFinnish = true;
    }
}

// In play and in the listed end steps cars drive whatever WaitPlayerStart says; in other steps the
// flag decides.
bool AIMain::mayDrive() const {
    switch (Config::Step) {
        case Config::stepInGame:
        case Config::stepFin:
        case Config::stepFinFailed:
        case Config::stepWinMission:
            return true;
        default:
            return !WaitPlayerStart;
    }
}

bool AIMain::poseLost() {
    const hv::Vector3 p = transform().position();
    const hv::Quaternion q = transform().rotation();
    const hv::Rigidbody* body = gameObject().getComponent<hv::Rigidbody>();
    const SafetyNet* net = net_.get();
    // The velocity is tested too, since a broken one would spoil the pose in the next physics
    // step. Adding up the quaternion's parts tests them at once, as one NaN or infinity makes the
    // sum non-finite. The height limit here applies only without a safety net, which otherwise
    // judges by its own rule.
    const bool lost =
        (body && !finite(body->velocity())) ||
        (net ? net->isLost(p, q)
             : !finite(p) || !std::isfinite(q.x + q.y + q.z + q.w) || p.y <= kFallenBelow);
    if (!lost) {
        // Recorded only after a passed check, so a broken pose cannot overwrite the last good one.
        lastGoodPos_ = p;
        lastGoodRot_ = q;
        return false;
    }
    leaveWorld();
    return true;
}

void AIMain::leaveWorld() {
    const hv::Vector3 p = transform().position();
    const hv::Quaternion q = transform().rotation();
    // Frozen where it was last seen whole, so a broken pose cannot spread through the physics.
    if (!finite(p) || !std::isfinite(q.x + q.y + q.z + q.w))
        transform().setPositionAndRotation(lastGoodPos_, lastGoodRot_);
    // Clearing both velocities and making the body kinematic ends the fall and any spin.
    if (hv::Rigidbody* body = gameObject().getComponent<hv::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
        body->setIsKinematic(true);
    }
    // A finished car must not reach CarDestroy(), which would report it to the chase and show the
    // effect.
    if (isFinnish) {
        // Out already (its own check came first this frame) or stopped after its run.
        if (!inOUT) hv::Log::info("AI car '" + gameObject().name + "' left the world: it stops");
        return;
    }
    hv::Log::info("AI car '" + gameObject().name + "' left the world: taken out of the mission");
    CarDestroy();
}

void AIMain::fixedUpdate() {
    // Before the physics step sees a pose that it cannot integrate.
    if (!isFinnish && onceKinematic) poseLost();
}

void AIMain::update() {
    if (isFinnish || !mayDrive()) return;
    hv::Rigidbody* body = gameObject().getComponent<hv::Rigidbody>();
    // Releases the body on the first frame the car may drive. The flag also switches on the pose
    // check in fixedUpdate().
    if (!onceKinematic) {
        onceKinematic = true;
        if (body && body->isKinematic()) body->setIsKinematic(false);
    }

    // Once the wait is over, countBegin is set to exactly waitBegin, so the != test skips this
    // block from then on. With waitBegin = 3, a count of 3.02 becomes 3.
    if (waitBegin != 0 && countBegin != waitBegin && RunState::isDriving()) {
        countBegin += hv::Time::deltaTime();
        if (countBegin <= waitBegin) return;
        countBegin = waitBegin;
    }

    // Refreshed only for cars with a wake distance; without a player the last angle stays.
    if (waitBeginDist > 0) {
        if (const hv::GameObject* player = myPlayer.get()) {
            const hv::Vector3 toCar = transform().position() - player->transform().position();
            AnglePlayer = planarAngle(player->transform().forward(), toCar);
        }
    }

    AIMoveToPoint* driver = myAIMove.get();
    if (!driver) return;
    const float d = driver->go(vGoal);

    // Signed speed along the car's heading: reversing gives a negative value and therefore counts
    // as slow, as does a car without a body.
    Speed = body ? hv::Vector3::dot(body->velocity(), transform().forward()) : 0;
    if (Speed < kSlowSpeed) {
        // Never reset: every slow moment since the start adds up, the start included.
        countArreter += hv::Time::deltaTime();
        // For example, 1.5 seconds lost at the start and 2.6 seconds in a later jam make 4.1, and
        // the car is wrecked.
        if (countArreter > kStuckSeconds) {
            CarDestroy();
            return;
        }
    }

    const AIChecks* group = currentCheck.get();
    if (!group || group->allPos.empty()) {
        // The path was taken apart under the car: it stops where it is rather than drive on
        // toward a goal that no longer exists.
        hv::Log::info("AI car '" + gameObject().name + "' lost its goal group: it stops");
        stopForGood();
        return;
    }
    if (d < group->minDistanceOK) nextGroup();
}

// Expects currentCheck to resolve, which update() has just tested. Without a next group the car
// has arrived: a chase is told finishOK(), while in a radar mission the arrival means failure.
void AIMain::nextGroup() {
    const AIChecks* group = currentCheck.get();
    if (AIChecks* next = group->nextId.get()) {
        currentCheck = next;
        vGoal = next->getGoal(modeCourse, transform().position());
        return;
    }
    isFinnish = true;
    if (EscapeWatch* chase = myNoEscape.get()) chase->finishOK();
    if (SpeederWatch* radar = myRadar.get()) radar->MissionFailed();
    if (AIMoveToPoint* driver = myAIMove.get()) driver->Stop();
}

// Unlike CarDestroy(), this leaves inOUT unset and reports nothing to the mission.
void AIMain::stopForGood() {
    isFinnish = true;
    if (AIMoveToPoint* driver = myAIMove.get()) driver->Stop();
}

void AIMain::ForceFinnish() {
    stopForGood();
}

void AIMain::PlayerHitAI() {
    stopForGood();
}

// Does not test isFinnish itself. The callers here do so first, which keeps the report and the
// effect from being repeated.
void AIMain::CarDestroy() {
    isFinnish = true;
    inOUT = true;
    if (EscapeWatch* chase = myNoEscape.get()) chase->isOUT(true);
    if (!balloonExplode.empty())
        hv::instantiate(balloonExplode, transform().position() + hv::Vector3{0, kEffectHeight, 0},
                        transform().rotation());
    if (AIMoveToPoint* driver = myAIMove.get()) driver->Stop();
}

void AIMain::passGoal() {
    const float laps = Config::currentMISSION ? Config::currentMISSION->opt1 : 0;
    // Compared before nbTour is raised. With opt1 = 3 and nbTour starting at -1, the first three
    // crossings compare 2 with -1, 0 and 1; the fourth finds 2 <= 2 and sets isGoal. The first
    // crossing merely begins lap one.
    if (laps - 1 <= static_cast<float>(nbTour)) isGoal = true;
    nbTour += 1;
}

void AIMain::onTriggerEnter(hv::Collider& other) {
    if (!RunState::isDriving() && !RunState::isWaitingForThrottle()) return;
    if (isFinnish) return;
    const int layer = other.gameObject().layer();
    // Water takes out any car still running, while a layer 11 trigger needs canExplose but, unlike
    // a solid contact, no minimum speed.
    if (layer == kWaterLayer || (layer == kWreckLayer && canExplose)) CarDestroy();
}

void AIMain::onCollisionEnter(const hv::Collision& c) {
    if (!RunState::isDriving() && !RunState::isWaitingForThrottle()) return;
    if (isFinnish || !c.gameObject) return;
    const int layer = c.gameObject->layer();
    // A slower touch falls through and ends at the player test below.
    if (canExplose && layer == kWreckLayer && c.relativeVelocity.magnitude() > kCrashSpeed) {
        CarDestroy();
        return;
    }
    if (layer != kPlayerLayer) return;
    // The dodge watcher is told which car was hit; the escort watcher hears only of cars marked
    // DontHit.
    if (missionType() == Config::typeDodge) {
        if (DodgeWatch* dodge = myDodge.get()) dodge->CollisionAi(this);
    } else if (missionType() == Config::typeFollowMe && DontHit) {
        if (EscortWatch* escort = myFollow.get()) escort->CollisionAi();
    }
}

}  // namespace game
