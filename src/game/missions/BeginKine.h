#pragma once

#include "engine/core/Component.h"

namespace game {

/// Keeps an object frozen (its body kinematic) until the player's car touches it; from then
/// on it falls and tumbles under physics.
class BeginKine : public hv::Component {
public:
    void onCollisionEnter(const hv::Collision& c) override;
};

}  // namespace game
