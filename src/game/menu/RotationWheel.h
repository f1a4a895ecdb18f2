#pragma once

#include "engine/core/Component.h"

namespace game {

/// Spins its own object about its local x axis, as a wheel rolls.
class RotationWheel : public hv::Component {
public:
    static constexpr float kDegreesPerSecond = 60;

    void update() override;
};

}  // namespace game
