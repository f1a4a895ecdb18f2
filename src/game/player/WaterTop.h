#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CarPhysics;

/// On each water surface's trigger volume: the player's car fails the run when its roof sensor
/// (layer 8, tagged "TopWater") goes under, in driving steps only.
class WaterTop : public hv::Component {
public:
    hv::Ref<CarPhysics> myCar;

    void start() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
