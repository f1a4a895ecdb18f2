/*
 * Stores commands as forces and tilt goals, then turns them into motion in two places: UpdateMe
 * steps the yaw and the visual tilt, FixedUpdateMe steps the other three channels and writes the
 * body's velocity. While a U-turn runs, UpdateMe takes the yaw from an easing curve and leaves the
 * yaw channel unstepped. start scales the caps and accelerations that the later calls read, so it
 * has to come before the first command.
 */
#include "game/ai/AiPhysique.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/SafetyNet.h"

namespace game {

namespace {
constexpr float kDemiTourRate = 114;  ///< degrees of the easing curve per second
constexpr float kDemiTourEnd = 165;
constexpr float kDemiTourLevel = 100;  ///< past this the bank comes back
constexpr float kDemiTourSpin = 30;    ///< yaw rate left when the U-turn ends
constexpr float kDemiTourRoll = 30;

// A channel driven into a non-finite value (a NaN command, an infinite force) starts again
// from rest rather than flinging the helicopter off the map.
float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// One physics step of a channel: pushed, capped, then bled off.
float channelStep(float v, float force, float cap, float attenuation, float dt) {
    // The cap comes before the bleed, so the settled top speed lies one attenuation step under the
    // cap. With a cap of 8.976, attenuation 6.25 and dt 0.02, it is 8.976 - 0.125 = 8.851.
    v = std::clamp(finiteOrZero(v + force * dt), -cap, cap);
    return AiPhysique::attenuate(v, attenuation * dt);
}
}  // namespace

float AiPhysique::attenuate(float v, float a) {
    // A step that would cross zero lands on zero; otherwise a channel without force would jitter
    // around rest.
    if (v > 0) return v - a <= 0 ? 0.0f : v - a;
    if (v < 0) return v + a >= 0 ? 0.0f : v + a;
    return v;
}

float AiPhysique::tiltToward(float current, float goal, float limit, float maxPerSecond, float dt) {
    // A gap of 10 degrees closes at 15 degrees per second; a gap of 14 would ask for 21 and is
    // held to 20 with the default pitch rate. The step can't pass the goal while dt stays under
    // 2/3 second.
    const float step = std::min(std::fabs(goal - current) * dt * 60 / 40, maxPerSecond * dt);
    if (goal > current && current < limit) return current + step;
    if (goal < current && current > -limit) return current - step;
    return current;
}

void AiPhysique::start() {
    body_ = gameObject().getComponent<hv::Rigidbody>();
    hv::GameObject* model = hv::GameObject::find("AIModele");
    model_ = model;
    // These lines multiply the fields in place, so a second run would scale them again.
    MAXPSEED_ALTITUDE *= ratioSpeed;
    MAXPSEED_ROTATION *= ratioSpeed;
    MAXPSEED_TRANSLATION *= 1.02f * ratioSpeed;
    MAXPSEED_STRAFE *= ratioSpeed;
    ACCELERATION_ALTITUDE *= 0.7f;
    ACCELERATION_ROTATION *= 0.9f;
    ACCELERATION_TRANSLATION *= 0.9f;
    // Flown through the ground or off the map, it comes back where it was last inside, at rest.
    if (SafetyNet* net = SafetyNet::find())
        net->keepInside(gameObject(), [](hv::GameObject& heli) {
            // The model is looked up on the object handed in, so the callback keeps no pointer to
            // this component.
            if (AiPhysique* flight = heli.getComponent<AiPhysique>()) flight->stopFlight();
        });
}

void AiPhysique::stopFlight() {
    forceX = forceY = forceZ = forceXZ = 0;
    vitesseX = vitesseY = vitesseZ = vitesseXZ = 0;
}

void AiPhysique::setForce(int xyz, float force) {
    switch (xyz) {
        case 1:
            forceX = ACCELERATION_ROTATION * force;
            break;
        case 2:
            forceY = ACCELERATION_ALTITUDE * force;
            break;
        case 3:
            forceZ = ACCELERATION_TRANSLATION * force;
            break;
        case 4:
            forceXZ = ACCELERATION_TRANSLATION * force;
            break;
        default:
            break;
    }
}

void AiPhysique::setGoalRotZ(float tmproll) {
    // AiMove's full forward command arrives as 0.7 by default: 25 × 0.7 = 17.5, cut to 14.
    goalRotHeliZ = std::clamp(25 * tmproll, -MAX_ROTATION_Z, MAX_ROTATION_Z);
}

void AiPhysique::setGoalRotY(float pitch) {
    // A running U-turn owns the roll goal, so the new value is dropped, but the clamp below still
    // applies to the goal already set.
    if (makeDemiTour == 0) goalRotHeliY = 19 * pitch;
    goalRotHeliY = std::clamp(goalRotHeliY, -MAX_ROTATION_Y, MAX_ROTATION_Y);
}

void AiPhysique::fctMakeDemiTour(int i) {
    if (makeDemiTour != 0 || i == 0) return;
    makeDemiTour = i > 0 ? 1 : -1;
    // 30 lies beyond the default roll limit of 13, so the gap stays wide and the model leans at
    // its full rate until tiltToward stops it at the limit.
    goalRotHeliY = kDemiTourRoll * static_cast<float>(makeDemiTour);
    demiTourCount = 0;
    demiTourOnce = 0;
}

void AiPhysique::turnBody(float degrees) {
    transform().rotate(hv::Vector3{0, 1, 0}, degrees);
}

void AiPhysique::UpdateMe() {
    const float dt = hv::Time::deltaTime();
    if (makeDemiTour != 0) {
        // The first frame clears the angle left from the previous U-turn; without this the first
        // difference below would swing the body back.
        if (demiTourOnce == 0) {
            demiTourOnce = 1;
            lastposition = 0;
        }
        demiTourCount += kDemiTourRate * dt;
        // The eased angle runs from 0 at count 0 through 90 at count 90, slow at first and fastest
        // in the middle. At 165 it is about 177 degrees, reached after roughly 1.45 seconds.
        const float a = (std::cos(demiTourCount * hv::mathf::DEG2RAD - hv::mathf::PI) + 1) * 90 *
                        static_cast<float>(makeDemiTour);
        if (demiTourCount >= kDemiTourEnd) {
            forceX = 0;
            // The yaw channel takes over from here with this rate, which its attenuation of 35
            // bleeds away in under a second if no turn is commanded.
            vitesseX = kDemiTourSpin * static_cast<float>(makeDemiTour);
            makeDemiTour = 0;
        } else if (demiTourCount > kDemiTourLevel) {
            goalRotHeliY = 0;
        }
        // The curve gives a total angle but the body turns by increments, so only the change since
        // the last frame is applied.
        turnBody(a - lastposition);
        lastposition = a;
    } else {
        vitesseX = channelStep(vitesseX, forceX, MAXPSEED_ROTATION, ATTENUATION_ROTATION, dt);
        turnBody(vitesseX * dt);
    }

    rotHeliZ = tiltToward(rotHeliZ, goalRotHeliZ, MAX_ROTATION_Z, MAX_ACCROTATION_HELIZ, dt);
    rotHeliY = tiltToward(rotHeliY, goalRotHeliY, MAX_ROTATION_Y, MAX_ACCROTATION_HELIY, dt);
    if (hv::GameObject* model = model_.get()) {
        hv::Transform& t = model->transform();
        t.setEulerAngles({rotHeliZ, t.eulerAngles().y, -rotHeliY});
    }
}

void AiPhysique::FixedUpdateMe() {
    const float dt = hv::Time::deltaTime();
    vitesseY = channelStep(vitesseY, forceY, MAXPSEED_ALTITUDE, ATTENUATION_ALTITUDE, dt);
    vitesseZ = channelStep(vitesseZ, forceZ, MAXPSEED_TRANSLATION, ATTENUATION_TRANSLATION, dt);
    vitesseXZ = channelStep(vitesseXZ, forceXZ, MAXPSEED_STRAFE, ATTENUATION_TRANSLATION, dt);
    hv::Rigidbody* body = body_.get();
    // The speeds above are stepped even when there is no body to drive or it is kinematic; only
    // the write is skipped.
    if (!body || body->isKinematic()) return;
    const float psi = transform().eulerAngles().y * hv::mathf::DEG2RAD;
    const float s = std::sin(psi), c = std::cos(psi);
    // Turns heading-relative speeds into world axes. At yaw 90 degrees, forward speed goes to +x
    // and rightward speed to -z.
    body->setVelocity({vitesseZ * s + vitesseXZ * c, vitesseY, vitesseZ * c - vitesseXZ * s});
}

}  // namespace game
