#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

/// Spins its object about its own vertical axis at 500 degrees per second (windmill sails,
/// fans, rotor hubs).
class RotateY : public hv::Component {
public:
    /// Degrees per second about the object's own axes; set before the first frame.
    hv::Vector3 spin;

    void start() override;
    void update() override;
};

}  // namespace game
