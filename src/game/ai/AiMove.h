#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
}

namespace game {

class AiPhysique;
class HeliRotateX;
class HeliRotateY;

/// The helicopter's command interface, used by its autopilot and its mission: full-scale
/// commands (−1..+1) scaled by coefForce into the flight model's forces, with the engine
/// sound's pitch and the rotors' spin following the climb command. Runs the flight model's
/// frame and physics-step work.
class AiMove : public hv::Component {
public:
    hv::Ref<AiPhysique> aiPhysique;
    hv::Ref<hv::AudioSource> thisAudio;  ///< engine sound
    hv::Ref<HeliRotateY> rotatePale1;    ///< main rotor "ai_pale1"
    hv::Ref<HeliRotateX> rotatePale2;    ///< tail rotor "ai_pale2"
    float rotYPadValue = 0;              ///< last turn command
    float rotYAccValue = 0;              ///< last sideways command
    float coefForce = 0.7f;

    /// Climb (+) or sink (−).
    void Altitude(float force);
    /// Fly forward (+) or back (−); the nose goes down with it.
    void Avancer(float force);
    /// Turn right (+) or left (−); banks unless a sideways command holds the bank.
    void Tourner(float force);
    /// Fly sideways, right (+) or left (−); banks unless a turn command holds the bank.
    void Strafe(float force);
    /// A U-turn toward `sens` (+1 or −1).
    void Uturn(int sens);
    /// Every force to 0, pitch and roll goals back to level (a U-turn runs on).
    void AllStop();

    void start() override;
    void update() override;
    void fixedUpdate() override;
};

}  // namespace game
