#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

/// Turns its own object about its local axis `direction` (a turntable, a sign).
class RotationModel : public hv::Component {
public:
    hv::Vector3 direction{0, 1, 0};  ///< set in the scene
    float speed = 1;                 ///< degrees per second, set in the scene

    void update() override;
};

}  // namespace game
