#pragma once

#include "engine/core/Component.h"

namespace game {

/// A mill wheel: turns its object about its own Z axis at a slow 10 degrees per second.
class Muehlenrad : public hv::Component {
public:
    static constexpr float kDegreesPerSecond = 10;

    void update() override;
};

}  // namespace game
