#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hv {
class Rigidbody;
}

namespace game {

/// The helicopter's arcade flight model. Four velocity channels (yaw rate, vertical, forward,
/// sideways) are each pushed by a commanded force, capped and bled off by a constant
/// attenuation; the result becomes the velocity of its physics body, which turns about its
/// vertical axis. The visual model "AIModele" leans toward goal pitch and roll so that the
/// machine noses down when it flies forward and banks when it turns. A scripted U-turn swings
/// the body round on an eased curve. It has no callbacks of its own: AiMove runs UpdateMe in
/// its frame update and FixedUpdateMe in its physics step.
class AiPhysique : public hv::Component {
public:
    float ratioSpeed = 1;  ///< scales the maxima once, at start
    float MAXPSEED_ALTITUDE = 7.7f;
    float MAXPSEED_ROTATION = 49;
    float MAXPSEED_TRANSLATION = 8.8f;
    float MAXPSEED_STRAFE = 7.2f;
    float ATTENUATION_TRANSLATION = 6.25f;  ///< per second, forward and sideways
    float ATTENUATION_ALTITUDE = 5.8f;
    float ATTENUATION_ROTATION = 35;
    float ACCELERATION_TRANSLATION = 25;  ///< force per unit command
    float ACCELERATION_ALTITUDE = 15;
    float ACCELERATION_ROTATION = 139;
    float MAX_ROTATION_Z = 14;         ///< limit of the visual pitch, degrees
    float MAX_ROTATION_Y = 13;         ///< limit of the visual roll, degrees
    float MAX_ACCROTATION_HELIZ = 20;  ///< degrees per second
    float MAX_ACCROTATION_HELIY = 15;
    float forceX = 0, forceY = 0, forceZ = 0, forceXZ = 0;
    float vitesseX = 0;   ///< yaw rate, degrees per second
    float vitesseY = 0;   ///< vertical speed
    float vitesseZ = 0;   ///< forward speed
    float vitesseXZ = 0;  ///< sideways speed (to the right)

    /// 1 yaw, 2 vertical, 3 forward, 4 sideways: that channel's force = its acceleration ×
    /// force. Any other channel does nothing.
    void setForce(int xyz, float force);
    /// Pitch goal = 25 × tmproll, within ±MAX_ROTATION_Z.
    void setGoalRotZ(float tmproll);
    /// Roll goal = 19 × pitch (kept while a U-turn runs), within ±MAX_ROTATION_Y.
    void setGoalRotY(float pitch);
    /// Starts a U-turn toward `i` (+1 right, −1 left); ignored while one runs.
    void fctMakeDemiTour(int i);
    /// Frame work: the U-turn or the yaw channel, then the visual tilt.
    void UpdateMe();
    /// Physics-step work: the three moving channels and the body's velocity.
    void FixedUpdateMe();
    /// Every channel at rest and no force on any: the machine hovers until commanded again.
    void stopFlight();

    bool turningAround() const { return makeDemiTour != 0; }
    float pitch() const { return rotHeliZ; }
    float roll() const { return rotHeliY; }
    float goalPitch() const { return goalRotHeliZ; }
    float goalRoll() const { return goalRotHeliY; }

    /// Bleeds `v` toward 0 by `a` (≥ 0) without ever reversing it.
    static float attenuate(float v, float a);
    /// One frame of the visual tilt of `current` toward `goal`: 1.5 × the gap per second, at
    /// most `maxPerSecond`, held once past ±`limit` in the goal's direction.
    static float tiltToward(float current, float goal, float limit, float maxPerSecond, float dt);

    void start() override;

private:
    void turnBody(float degrees);

    hv::Ref<hv::Rigidbody> body_;
    hv::Ref<hv::GameObject> model_;  ///< "AIModele"
    int makeDemiTour = 0;
    float demiTourCount = 0;
    int demiTourOnce = 0;
    float lastposition = 0;
    float rotHeliZ = 0, rotHeliY = 0;
    float goalRotHeliZ = 0, goalRotHeliY = 0;
};

}  // namespace game
