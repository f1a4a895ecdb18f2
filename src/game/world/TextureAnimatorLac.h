#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace game {

/// Wobbles a lake's main texture: offset = (cos(phase x) × Amplitude.x, cos(phase y) ×
/// Amplitude.y), the phases growing by Speed radians per second. With frameSkip > 0 it moves
/// only every frameSkip-th frame, adding one frame's time each time (a slower, cheaper wobble).
class TextureAnimatorLac : public hv::Component {
public:
    hv::Vector2 Speed{0.3f, 0.2f};
    hv::Vector2 Amplitude{0.05f, 0.05f};
    int frameSkip = 0;

    /// The object's own material (taken at start), or nullptr without a renderer.
    const std::shared_ptr<hv::Material>& ownMaterial() const { return material_; }
    hv::Vector2 phase() const { return {phaseX_, phaseY_}; }

    void start() override;
    void update() override;

private:
    std::shared_ptr<hv::Material> material_;
    int counter_ = 0;
    float phaseX_ = 0, phaseY_ = 0;
};

}  // namespace game
