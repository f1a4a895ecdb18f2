#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
class TSSimpleCar;
}

namespace content {

/// Materials of the traffic cars' lamps, shared by every car.
struct TrafficLampMaterials {
    std::shared_ptr<hv::Material> headOff, headOn;  ///< headlights by day, at night
    std::shared_ptr<hv::Material> tailOff, tailOn;  ///< tail lights by day, at night
    std::shared_ptr<hv::Material> brake;            ///< tail lights while braking
    static TrafficLampMaterials make();
};

/// The lamps of one traffic car: headlights and tail lights on when the world is dark, brake lights
/// while the car brakes (held a moment, so a car easing its speed does not flicker), and the far
/// level's lamps at night. Changes materials only when the state changes.
class TrafficLamps : public hv::Component {
public:
    hv::Ref<hv::MeshRenderer> body;
    /// The far level's lamps, shown only at night.
    hv::Ref<hv::Renderer> farLamps;
    hv::Ref<game::TSSimpleCar> car;
    TrafficLampMaterials materials;
    int headSlot = 3, tailSlot = 4;
    float brakeHold = 0.5f;  ///< seconds the brake lights stay on after the last brake

    /// The state shown: 0 day, 1 night; +2 while braking (-1 before the first frame).
    int shown() const { return shown_; }

    void onEnable() override;
    void update() override;

private:
    static bool night();

    int shown_ = -1;
    float sinceBrake_ = 1e9f;
    float nightCheck_ = 0;
    bool night_ = false;
};

}  // namespace content
