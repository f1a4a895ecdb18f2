/*
 * Copies the controller's pose for each wheel onto the drawn wheel in lateUpdate, skipping the
 * work where a reference is null.
 */
#include "content/cars/WheelVisuals.h"

namespace content {

void WheelVisuals::lateUpdate() {
    const hv::VehicleController* v = vehicle.get();
    if (!v) return;
    for (int i = 0; i < 4; ++i) {
        hv::GameObject* wheel = wheels[static_cast<size_t>(i)].get();
        if (!wheel) continue;
        const hv::WheelPose pose = v->wheelPose(i);
        wheel->transform().setPositionAndRotation(pose.position, pose.rotation);
    }
}

}  // namespace content
