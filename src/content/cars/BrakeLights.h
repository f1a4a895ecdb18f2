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

/// Lights a car's brake lamps while its driver brakes (or holds the motor against the motion).
class BrakeLights : public hv::Component {
public:
    hv::Color lit{1, 0.08f, 0.05f, 1};
    hv::Color dark{0.35f, 0.02f, 0.02f, 1};

    hv::Ref<hv::VehicleController> vehicle;
    std::shared_ptr<hv::Material> lamps;  ///< the lamps' own material

    /// Whether the lamps are lit as of the last frame.
    bool isLit() const { return lit_; }

    void awake() override;
    void lateUpdate() override;

private:
    bool lit_ = true;  // so that the first frame paints them
};

}  // namespace content
