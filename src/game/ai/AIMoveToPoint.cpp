#include "game/ai/AIMoveToPoint.h"

#include <algorithm>
#include <cmath>

#include "game/core/Utils.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
/// Beyond this distance the driver puts the motor on.
constexpr float kUnderWay = 10;
/// Bearing (degrees) that takes full steering, and beyond which the car brakes.
constexpr float kSharpTurn = 45;
constexpr float kStopInput = 0.6f;
}  // namespace

void AIMoveToPoint::awake() {
    aiGame = &gameObject();
    m_VehicleController = gameObject().getComponent<hv::VehicleController>();
}

void AIMoveToPoint::start() {
    if (!myParam2Point) myParam2Point = std::make_unique<Param2Point>();
}

float AIMoveToPoint::go(const hv::Vector3& goal) {
    if (!myParam2Point) myParam2Point = std::make_unique<Param2Point>();
    myParam2Point->calculParam(transform().position(), goal, transform().eulerAngles().y);
    const float angle = myParam2Point->angleXZ;
    if (hv::VehicleController* v = m_VehicleController.get()) {
        // The motor is never lowered here: only Stop takes it off.
        if (myParam2Point->distanceXZ > kUnderWay) v->motorInput = 1;
        v->steerInput = std::clamp(angle / kSharpTurn, -FORCE_TURN, FORCE_TURN);
        v->brakeInput = std::fabs(angle) > kSharpTurn ? FORCE_BREAK : 0.0f;
    }
    return myParam2Point->distanceXZ;
}

void AIMoveToPoint::Stop() {
    hv::VehicleController* v = m_VehicleController.get();
    if (!v) return;
    v->motorInput = 0;
    v->steerInput = kStopInput * static_cast<float>(Utils::nbRandomSens());
    v->brakeInput = kStopInput;
}

}  // namespace game
