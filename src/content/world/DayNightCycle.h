#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

namespace content::world {

/// A slow day over the world: the sun (a directional light with a flare) crosses the sky, and
/// the sky gradient, ambient light and fog follow it through morning, noon, dusk and night.
/// Scene content; no game code calls it.
class DayNightCycle : public hv::Component {
public:
    float dayLengthSeconds = 1200;  ///< one full day
    float hour = 10.5f;             ///< time of day, 0..24
    float sunAzimuth = 35;          ///< yaw of the sun's path at noon (degrees)
    hv::Ref<hv::Light> sun;
    hv::Ref<hv::GameObject> sunFlare;  ///< placed far away in the sun's direction
    hv::Ref<hv::GameObject> moon;      ///< shown at night, far away opposite the sun

    void start() override;
    void update() override;
    void lateUpdate() override;

    /// Sun elevation in degrees at the current hour (negative at night).
    float sunElevation() const;
    /// Applies the look of the current hour to the sun and the render settings.
    void apply();
};

}  // namespace content::world
