#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ai/AnimalHerd.h"

namespace hv {
class Animation;
class AudioSource;
class Renderer;
class Rigidbody;
}  // namespace hv

namespace game {

/// A wild boar of the animal crossing. It sleeps until the player's car comes within
/// ActiveDist (planar Manhattan distance), then walks or runs straight ahead for distMove
/// units and/or turns (steadily or weaving), and rests for good. Speeds are units per physics
/// step. Hit by the car while driving, it dies and the controller counts the hit. Its model is
/// drawn only within distActiveMesh of the car.
class SanglierOne : public hv::Component {
public:
    int ID = 0;                   ///< set in the scene: start offset (s) of its "idle1" clip
    float ActiveDist = 100;       ///< set in the scene: wakes when the car is nearer
    bool typeMoveSlow = false;    ///< set in the scene: walks when awake
    bool typeMoveFast = false;    ///< set in the scene: runs when awake
    bool typeTurnCircle = false;  ///< set in the scene: turns steadily when awake
    bool typeTurnZigZag = false;  ///< set in the scene: weaves when awake
    float distMove = 20;          ///< set in the scene: distance travelled before it stops
    float maxSpeed = 1;           ///< set in the scene: speed cap, units per physics step
    float accMove = 1;            ///< set in the scene: speed added per physics step
    /// Set in the scene: degrees per step (circle) or angular frequency in rad/s (zigzag).
    float accRot = 0.1f;
    float aRot = 0.1f;  ///< set in the scene: zigzag amplitude, degrees per physics step

    static constexpr float distActiveMesh = 240;

    bool isActivate = false;      ///< moving now
    bool isOnceActivate = false;  ///< has woken once
    bool isDead = false;          ///< hit by the car
    bool meshActive = true;       ///< the model is drawn
    float vitesseXZ = 0;          ///< current speed, units per physics step
    float distTotal = 0;          ///< distance travelled

    /// Brought back by the safety net: it rests where it was put for good.
    void backInside();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    bool isMover() const { return typeMoveSlow || typeMoveFast; }
    void showMesh(bool show);

    hv::Ref<hv::Animation> anim_;
    hv::Ref<hv::Rigidbody> body_;
    hv::Ref<hv::GameObject> car_;
    hv::Ref<hv::AudioSource> grunt_;
    std::vector<hv::Ref<hv::Renderer>> meshes_;
    HerdRef herd_;
};

}  // namespace game
