#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace hv {

class Light;

enum class FogMode {
    Linear,              ///< from fogStartDistance (none) to fogEndDistance (full)
    Exponential,         ///< 1 − exp(−density · d)
    ExponentialSquared,  ///< 1 − exp(−(density · d)²)
};

/// Scene-wide look, read by the renderer each frame; scenes and the day-night cycle set it.
struct RenderSettings {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;                ///< world units
    float fogEndDistance = 300;                ///< world units
    Color skyTopColor{0.25f, 0.45f, 0.8f, 1};  ///< sky gradient of Skybox-clearing cameras
    Color skyHorizonColor{0.7f, 0.8f, 0.9f, 1};
    /// The directional light the sky's sun follows; empty: the first directional light.
    Ref<Light> sun;
    float flareStrength = 1;  ///< scales every lens flare
};

}  // namespace hv
