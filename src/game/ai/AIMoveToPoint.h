#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Param2Point.h"

namespace hv {
class VehicleController;
}

namespace game {

/// The driver of an AI car: turns the bearing and distance to the goal into the vehicle
/// controller's motor, steering and brake inputs. Full throttle once under way, steering in
/// proportion to the bearing, braking in sharp turns.
class AIMoveToPoint : public hv::Component {
public:
    std::unique_ptr<Param2Point> myParam2Point;  ///< made before the first frame update
    hv::Ref<hv::GameObject> aiGame;              ///< the car itself
    hv::Ref<hv::VehicleController> m_VehicleController;
    float FORCE_BREAK = 0.5f;  ///< brake input in sharp turns
    float FORCE_TURN = 1;      ///< largest steering input

    /// Drives one frame toward `goal`; the remaining planar distance.
    float go(const hv::Vector3& goal);
    /// Stops for good: no motor, brake 0.6, wheels turned 0.6 to a random side.
    void Stop();

    void awake() override;
    void start() override;
};

}  // namespace game
