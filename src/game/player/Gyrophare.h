#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"

namespace game {

/// One beacon bar: red, white and blue lens flares that pulse in turn while it is enabled.
class Gyrophare : public hv::Component {
public:
    hv::Ref<hv::LensFlare> blue, red, white, blue2, red2, white2;  ///< set in the scene
    float MaxBright = 6;                                           ///< set in the scene
    bool isActive = false;
    float time = 0;  ///< phase in radians

    /// Switches the bar: the pulsing (this component) and every present flare.
    void SetActive(bool yes);

    void update() override;
};

}  // namespace game
