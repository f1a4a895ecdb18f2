#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ai/AnimalHerd.h"
#include "game/core/Param2Point.h"

namespace hv {
class Animation;
class AudioSource;
class Rigidbody;
}  // namespace hv

namespace game {

class WolfCheck;

/// A wolf (the mission's opt1 = 1) or a sheep (any other opt1) of the herding mission, driven
/// by the player's car along its chain of waypoints. The controller makes it threaten the car
/// for 0.7 s (Attack) or run on toward its current waypoint (GoNextCheck); past the last
/// waypoint it has left the game. With opt1 = 2 a sheep stops at each waypoint and bleats when
/// driven on. Speeds are units per physics step, turns degrees per physics step. Hit by the car
/// while driving, it dies, which also counts as having left.
class WolfOne : public hv::Component {
public:
    static constexpr float kThreatSeconds = 0.7f;
    /// A sheep's speed cap the first time it is driven, and every later time.
    static constexpr float kSheepFirstRun = 0.11f;
    static constexpr float kSheepWalk = 0.05f;

    bool isOut = false;             ///< done: the end of its chain reached, or hit
    bool isAlmostOut = false;       ///< set moving and on its way; the controller leaves it alone
    int stepAnim = 0;               ///< 0 standing, 1 threatening, 2 moving along the chain
    hv::Ref<WolfCheck> firstCheck;  ///< set in the scene: first waypoint of its chain
    hv::Ref<WolfCheck> currentCheck;
    hv::Vector3 vGoal;      ///< position of currentCheck
    float countTime = 0;    ///< seconds threatening
    int check = 0;          ///< times it has been set moving
    float MAXSPEED = 0.1f;  ///< speed cap, units per physics step (a sheep's changes)
    float MAXTURN = 0.5f;   ///< turn cap, degrees per physics step
    float currentSpeedMove = 0;

    /// Sets it moving toward its current waypoint; ignored while it moves.
    void GoNextCheck();
    /// Makes it threaten the car for 0.7 s; ignored while it threatens or moves.
    void Attack();

    /// The clip that a request ("idle", "run", "death", "attack") plays on this animal; for a
    /// sheep "run" also sets MAXSPEED. Unknown requests give an empty name.
    std::string SheepOrWolfAnim(std::string_view requested);
    /// A wolf (opt1 = 1) rather than a sheep.
    bool isWolf() const;

    /// Brought back by the safety net: it has left, if it had not already.
    void backInside();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    float option1() const;
    void play(std::string_view requested, bool fade = true, float speed = 1);
    /// One step toward vGoal; the horizontal distance to it before the step.
    float moveToGoal(float dt);
    /// Leaves the game at the end of its chain (or with no chain at all).
    void leave();
    void playSound();

    hv::Ref<hv::Animation> anim_;
    hv::Ref<hv::Rigidbody> body_;
    hv::Ref<hv::AudioSource> sound_;
    HerdRef myMission;
    Param2Point param_;
};

}  // namespace game
