#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ai/AnimalHerd.h"
#include "game/core/Param2Point.h"

namespace hv {
class Animation;
class AudioClip;
class AudioSource;
}  // namespace hv

namespace game {

/// A bird perched by the way: it chirps every 8 seconds and now and then plays a short idle.
/// When the player's car comes within MinDistance it takes off, flies to firstCHECK and on to
/// verylastCHECK, where it lands; flushed again it flies back there. The first flush tells the
/// controller (if it has one) that the bird has left. Rates are per second; the bird moves its
/// transform itself.
class BirdExtOne : public hv::Component {
public:
    static constexpr float kTakeOffSeconds = 0.6f;
    static constexpr float kCruiseSpeed = 35;

    bool isOut = false;                                     ///< flushed once
    float vitesseZ = 0;                                     ///< flight speed, units per second
    std::vector<std::shared_ptr<hv::AudioClip>> birdSound;  ///< set in the scene: chirps
    std::shared_ptr<hv::AudioClip> flySound;                ///< set in the scene: wings
    hv::Ref<hv::GameObject> firstCHECK;     ///< set in the scene: first point of its flight
    hv::Ref<hv::GameObject> verylastCHECK;  ///< set in the scene: where it lands
    float HauteurY = 7;     ///< set in the scene: climb or descent rate, units per second
    float RotateY = 40;     ///< set in the scene: turn rate, degrees per second
    int ID = 0;             ///< set in the scene: stagger of its clips and timers
    float MinDistance = 7;  ///< set in the scene: the car flushes it within this distance

    int AnimStep = 0;  ///< 0 perched, 2 flying
    int IdleStep =
        0;  ///< perched: 0 resting, 1 short idle; flying: 0 take-off, 1 cruise, 2 landing
    float myCount = 0;    ///< timer of the current animation phase
    float myCounter = 0;  ///< chirp timer
    hv::Vector3 currentGoal;
    bool hauteurOK = false;  ///< goal height reached

    /// Brought back by the safety net: it perches where it was put.
    void backInside();

    void start() override;
    void fixedUpdate() override;

private:
    void perched(float dt);
    void flying(float dt);
    void takeOff(const hv::GameObject* toward);

    hv::Ref<hv::Animation> anim_;
    hv::Ref<hv::AudioSource> thisAudio;
    hv::Ref<hv::GameObject> car_;
    HerdRef myMission;
    Param2Point param_;
    float defaultPanLevel = 0;
    float distanceToGoal_ = 0;  ///< horizontal, as computed in the previous step
};

}  // namespace game
