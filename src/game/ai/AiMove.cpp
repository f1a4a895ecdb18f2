/*
 * Passes flight commands to the AiPhysique on the same object, scaled by coefForce, and runs that
 * model's frame and physics work from its own callbacks. Turn and strafe share one roll goal, so
 * each stores its last command and the other checks it before setting the bank. An empty reference
 * drops only its own share of a command.
 */
#include "game/ai/AiMove.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ai/AiPhysique.h"
#include "game/ai/HeliRotate.h"

namespace game {

namespace {
/// Commands weaker than this leave the bank to the other of turn and strafe.
constexpr float kBankHold = 0.4f;
constexpr float kBankTake = 0.6f;

template <typename T>
T* componentOf(const char* name) {
    hv::GameObject* obj = hv::GameObject::find(name);
    return obj ? obj->getComponent<T>() : nullptr;
}
}  // namespace

void AiMove::start() {
    aiPhysique = gameObject().getComponent<AiPhysique>();
    thisAudio = gameObject().getComponent<hv::AudioSource>();
    rotatePale1 = componentOf<HeliRotateY>("ai_pale1");
    rotatePale2 = componentOf<HeliRotateX>("ai_pale2");
}

void AiMove::update() {
    if (AiPhysique* p = aiPhysique.get()) p->UpdateMe();
}

void AiMove::fixedUpdate() {
    if (AiPhysique* p = aiPhysique.get()) p->FixedUpdateMe();
}

void AiMove::Altitude(float force) {
    if (AiPhysique* p = aiPhysique.get()) p->setForce(2, coefForce * force);
    // The sound follows the unscaled command: -1 gives pitch 0.5, 0 gives 1 and +1 gives 1.5.
    if (hv::AudioSource* audio = thisAudio.get()) audio->pitch = 1 + 0.5f * force;
    if (HeliRotateY* r = rotatePale1.get()) r->setSpeed(force);
    if (HeliRotateX* r = rotatePale2.get()) r->setSpeed(force);
}

void AiMove::Avancer(float force) {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(3, coefForce * force);
    p->setGoalRotZ(coefForce * force);
}

void AiMove::Tourner(float force) {
    rotYPadValue = force;
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    p->setForce(1, coefForce * force);
    // After Strafe(1), Tourner(0.5) yaws but leaves the bank alone, while Tourner(1) takes it
    // over.
    if (std::fabs(rotYAccValue) < kBankHold || std::fabs(force) > kBankTake)
        p->setGoalRotY(coefForce * force);
}

void AiMove::Strafe(float force) {
    if (AiPhysique* p = aiPhysique.get()) {
        p->setForce(4, coefForce * force);
        // Unlike a turn, a strong strafe can't override: after Tourner(0.5) even Strafe(1) moves
        // sideways without touching the bank.
        if (std::fabs(rotYPadValue) < kBankHold) p->setGoalRotY(coefForce * force);
    }
    rotYAccValue = force;
}

void AiMove::Uturn(int sens) {
    if (AiPhysique* p = aiPhysique.get()) p->fctMakeDemiTour(sens);
}

void AiMove::AllStop() {
    AiPhysique* p = aiPhysique.get();
    if (!p) return;
    // Only the forces are cut; the speeds then bleed off through the attenuation, so the machine
    // coasts to rest.
    for (int channel = 1; channel <= 4; ++channel)
        p->setForce(channel, 0);
    p->setGoalRotY(0);
    p->setGoalRotZ(0);
}

}  // namespace game
