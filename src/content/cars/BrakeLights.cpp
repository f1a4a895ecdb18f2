#include "content/cars/BrakeLights.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {
constexpr float kPressed = 0.05f;
/// Below this speed a reversing motor is a driver backing up, not braking.
constexpr float kRolling = 0.5f;
}  // namespace

void BrakeLights::awake() {
    if (!vehicle) vehicle = gameObject().getComponentInParent<hv::VehicleController>();
}

void BrakeLights::lateUpdate() {
    const hv::VehicleController* v = vehicle.get();
    if (!v || !lamps) return;
    const float speed = v->speed();
    const bool braking = v->brakeInput > kPressed ||
                         (v->motorInput < -kPressed && speed > kRolling) ||
                         (v->motorInput > kPressed && speed < -kRolling);
    if (braking == lit_) return;
    lit_ = braking;
    lamps->setColor(braking ? lit : dark);
}

}  // namespace content
