/*
 * Picks one of three colours for a car's lamp material each frame from the driver's inputs, the
 * signed speed and the darkness, with braking taking precedence over the tail lights.
 */
#include "content/cars/BrakeLights.h"

#include "content/art/NightLamp.h"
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

bool BrakeLights::braking(const hv::VehicleController& v) {
    const float speed = v.speed();
    return v.brakeInput > kPressed || (v.motorInput < -kPressed && speed > kRolling) ||
           (v.motorInput > kPressed && speed < -kRolling);
}

void BrakeLights::lateUpdate() {
    const hv::VehicleController* v = vehicle.get();
    if (!v || !lamps) return;
    const int state = braking(*v) ? 2 : art::worldIsDark() ? 1 : 0;
    // The material is touched only when the state changes, so a colour set on it from elsewhere
    // stays until then.
    if (state == state_) return;
    state_ = state;
    lamps->setColor(state == 2 ? lit : state == 1 ? tail : dark);
}

}  // namespace content
