#pragma once

#include "engine/core/Component.h"

namespace game {

/// Puts the overturned player's car back on its wheels after 1.5 s of driving time upside down
/// or on its side.
class FlipHelper : public hv::Component {
public:
    float MaxFlippedTime = 1.5f;  ///< seconds
    float m_LastTimeUp = 0;       ///< game time at which the car was last seen upright
    hv::Transform* thisTransform = nullptr;

    void awake() override;
    void update() override;
};

}  // namespace game
