#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The helicopter's searchlight: a beam from the lamp under the nose down to the ground below
/// and a bright spot where it lands, following the ground (or the water) as the machine flies.
/// Out of reach of the ground both are hidden.
class HeliSearchlight : public hv::Component {
public:
    hv::Ref<hv::GameObject> beam;  ///< set in the scene: a cone with its apex at the lamp
    hv::Ref<hv::GameObject> spot;  ///< set in the scene: the disc on the ground
    float reach = 90;              ///< units below the lamp the light still shows
    float spotRadius = 3.2f;       ///< radius of the spot at the reach of 20 units

    void lateUpdate() override;
};

}  // namespace game
