/*
 * Measures the goal, works out how far the yaw, forward and vertical speeds would each coast, and
 * switches the matching AiMove commands. The forces are read back from AiPhysique to learn what is
 * already commanded, so the autopilot keeps no command state of its own. Without either component,
 * go only measures and returns the distance.
 */
#include "game/ai/AiPointToPointMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/ai/AiMove.h"
#include "game/ai/AiPhysique.h"

namespace game {

namespace {
float signOf(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

float stoppingDistance(float speed, float attenuation) {
    // At speed 5 and attenuation 6.25 the coast is 25 / 12.5 = 2 units. Without attenuation the
    // formula has no finite answer, and 0 avoids the division.
    return attenuation > 0 ? speed * speed / (2 * attenuation) : 0.0f;
}

// One channel's switch: push toward the goal while the coast would fall short of it, cut the
// force once the coast covers it. `command` is the AiMove command of the channel.
template <typename Command>
void channel(float left, float stopping, float deadBand, float force, Command command) {
    const float a = std::fabs(left);
    // With 30 degrees left, a yaw rate of 49 needs 2401 / 70 = 34.3 degrees, so the force is cut.
    // Inside the dead band, with a coast shorter than what is left, neither branch runs and the
    // last command stands.
    if (stopping < a && a >= deadBand) {
        const float s = signOf(left);
        if (force == 0 || signOf(force) != s) command(s);
    } else if (stopping >= a && force != 0) {
        command(0.0f);
    }
}
}  // namespace

void AiPointToPointMove::start() {
    aiMove = gameObject().getComponent<AiMove>();
    physiqueAi = gameObject().getComponent<AiPhysique>();
}

float AiPointToPointMove::go(const hv::Vector3& vGoal) {
    const hv::Transform& heli = transform();
    myParam2Point.calculParam(heli.position(), vGoal, heli.eulerAngles().y);
    AiMove* move = aiMove.get();
    const AiPhysique* p = physiqueAi.get();
    if (!move || !p) return myParam2Point.maxDistance();

    distanceRotationForDcc = stoppingDistance(p->vitesseX, p->ATTENUATION_ROTATION);
    distanceTransForDcc = stoppingDistance(p->vitesseZ, p->ATTENUATION_TRANSLATION);
    distanceAltitudeForDcc = stoppingDistance(p->vitesseY, p->ATTENUATION_ALTITUDE);

    const float angle = myParam2Point.angleXZ;
    if (distanceRotationForDcc < std::fabs(angle) && std::fabs(angle) >= minAngle)
        tmpSign = signOf(angle);
    channel(angle, distanceRotationForDcc, minAngle, p->forceX,
            [move](float s) { move->Tourner(s); });
    channel(myParam2Point.distanceY, distanceAltitudeForDcc, minDistance, p->forceY,
            [move](float s) { move->Altitude(s); });
    // Outside the cone the forward command is neither started nor cut.
    if (std::fabs(angle) < kForwardCone) {
        if (myParam2Point.distanceXZ > distanceTransForDcc) {
            if (p->forceZ == 0) move->Avancer(1);
        } else if (p->forceZ != 0) {
            move->Avancer(0);
        }
    }
    return myParam2Point.maxDistance();
}

}  // namespace game
