#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace hv {
class Material;
class VehicleController;
}  // namespace hv

namespace content {

/// Lights a car's brake lamps while its driver brakes (or holds the motor against the motion),
/// and its tail lights, dimmer, while the world is dark.
class BrakeLights : public hv::Component {
public:
    hv::Color lit{1, 0.08f, 0.05f, 1};
    hv::Color dark{0.35f, 0.02f, 0.02f, 1};
    hv::Color tail{0.72f, 0.05f, 0.04f, 1};  ///< lit at night while not braking

    hv::Ref<hv::VehicleController> vehicle;
    std::shared_ptr<hv::Material> lamps;  ///< the lamps' own material

    /// Whether the brake lamps are lit as of the last frame.
    bool isLit() const { return state_ == 2; }
    /// Whether the tail lights glow for the night (without braking) as of the last frame.
    bool isTailLit() const { return state_ == 1; }
    /// The braking the lamps show: the brake held, or the motor against the motion.
    static bool braking(const hv::VehicleController& v);

    void awake() override;
    void lateUpdate() override;

private:
    int state_ = -1;  // 0 dark, 1 tail lit, 2 braking; none yet, so that the first frame paints
};

}  // namespace content
