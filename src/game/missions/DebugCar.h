#pragma once

#include "engine/core/Component.h"

namespace game {

/// Makes mission 1 the current mission when a scene runs without the mission manager, so that
/// components reading the current mission find a record.
class DebugCar : public hv::Component {
public:
    void awake() override;
};

}  // namespace game
