#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace hv {

enum class LightType { Directional, Point, Spot };

/// A light source. Directional lights shine along the object's forward axis.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      ///< point and spot lights, world units
    float spotAngle = 30;  ///< spot lights, full cone angle in degrees
    bool shadows = false;  ///< casts real-time shadows (within QualitySettings::shadowDistance)
    uint32_t cullingMask = 0xffffffffu;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int registrySlot_ = -1;
};

}  // namespace hv
