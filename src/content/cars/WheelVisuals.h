#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

/// Puts the drawn wheels of a car where its vehicle controller's wheels are, steered and
/// spinning, after the frame's physics.
class WheelVisuals : public hv::Component {
public:
    hv::Ref<hv::VehicleController> vehicle;
    std::array<hv::Ref<hv::GameObject>, 4>
        wheels;  ///< front left, front right, rear left, rear right

    void lateUpdate() override;
};

}  // namespace content
