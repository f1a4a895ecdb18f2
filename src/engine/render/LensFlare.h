#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace hv {

/// A glow at the object's position, drawn additively facing the camera by cameras whose
/// flareLayer is on and whose culling mask sees the object's layer. Brightness 0 hides it.
class LensFlare : public Component {
public:
    float brightness = 1;  ///< scales size and intensity
    Color color = Color::white();
    float fadeSpeed = 3;  ///< visibility change per second when it gets hidden or revealed
    /// Glow picture; nullptr uses a soft round spot.
    std::shared_ptr<Texture> texture;
    /// 0..1, kept by the renderer as the flare fades in and out of view.
    float visibility = 1;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int registrySlot_ = -1;
};

}  // namespace hv
