#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ai/AiCarLinks.h"
#include "game/core/PartnerRef.h"
#include "game/core/RaceLinks.h"

namespace game {

class AIChecks;
class AIMoveToPoint;
class SafetyNet;

/// The logic of one computer-driven car of a mission: it drives through a chain of goal groups
/// (AIChecks), one point of each, watches for being stuck, wrecked or finished, counts its laps
/// in a race and reports to the mission's controller. AI cars wait in the scene as kinematic
/// bodies and are released by their first active frame; `WaitPlayerStart` holds them until the
/// mission has started, `waitBegin` for some seconds more.
class AIMain : public RaceCar {
public:
    /// Cumulative seconds slower than kSlowSpeed after which a car counts as wrecked.
    static constexpr float kStuckSeconds = 4;
    static constexpr float kSlowSpeed = 1;
    /// Relative speed of a contact with a wrecking object (layer 11) that wrecks the car.
    static constexpr float kCrashSpeed = 2;
    /// Height below which a car has fallen out of the world, in a scene without a safety net.
    static constexpr float kFallenBelow = -200;

    hv::Vector3 vGoal;                ///< current goal point
    hv::Ref<AIChecks> firstCheck;     ///< set in the scene: the first goal group
    hv::Ref<AIChecks> currentCheck;   ///< the group being driven to
    hv::Ref<AIMoveToPoint> myAIMove;  ///< the driver on the same object
    bool isFinnish = false;           ///< stopped for good (arrived, wrecked, stopped)
    bool isGoal = false;              ///< race: all laps completed
    float waitBegin = 0;              ///< set in the scene: seconds of play before driving
    float countBegin = 0;             ///< seconds waited
    int modeCourse = 1;               ///< goal choice: 0 random, 1 nearest, 2 either
    int nbTour = -1;                  ///< race: laps begun, -1 before the first crossing
    bool inOUT = false;               ///< wrecked (taken out)
    PartnerRef<EscapeWatch> myNoEscape;
    PartnerRef<SpeederWatch> myRadar;
    PartnerRef<DodgeWatch> myDodge;
    PartnerRef<EscortWatch> myFollow;
    bool canExplose = false;           ///< set in the scene: layer 11 wrecks this car
    std::string balloonExplode;        ///< set in the scene: effect when wrecked; may be empty
    hv::Ref<hv::GameObject> myPlayer;  ///< "Player"
    float waitBeginDist = 0;  ///< set in the scene: Manhattan distance at which ControlAI wakes it
    float AnglePlayer = 0;    ///< degrees between the player's heading and the way to this car
    float countArreter = 0;   ///< cumulative seconds slower than kSlowSpeed
    bool onceKinematic = false;
    bool DontHit = false;         ///< set in the scene: escort, the player must not touch it
    float Speed = 0;              ///< forward speed
    bool WaitPlayerStart = true;  ///< set in the scene: no driving before the mission starts

    /// The car crossed the race's finish checkpoint.
    void passGoal() override;
    int lapsBegun() const override { return nbTour; }
    /// Stops the car for good (radar mission won).
    void ForceFinnish();
    /// The same, when the player hit the escorted car.
    void PlayerHitAI();
    /// Wrecks the car: finished and out, reported to the chase, its effect shown.
    void CarDestroy();
    /// The car left the world (the scene's safety net or its own check caught it): frozen where
    /// it was last seen whole and, if it was still driving, taken out of the mission. A car that
    /// had already finished only stops there.
    void leaveWorld();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(hv::Collider& other) override;
    void onCollisionEnter(const hv::Collision& c) override;

private:
    bool mayDrive() const;
    /// A car whose pose is lost (not finite, or far below the world) leaves the mission.
    bool poseLost();
    void nextGroup();
    void stopForGood();

    hv::Vector3 lastGoodPos_;
    hv::Quaternion lastGoodRot_;
    hv::Ref<SafetyNet> net_;
};

}  // namespace game
