/*
 * Moves a material's texture offset along two independent cosine waves, with an optional frame
 * divider that thins out the updates.
 */
#include "game/world/TextureAnimatorLac.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/Config.h"

namespace game {

void TextureAnimatorLac::start() {
    auto* r = gameObject().getComponent<hv::Renderer>();
    if (!r) return;
    // The shared asset starts from rest too, so every lake using it begins alike.
    if (const auto& shared = r->sharedMaterial()) shared->setMainTextureOffset({0, 0});
    material_ = r->material();
}

void TextureAnimatorLac::update() {
    ++counter_;
    if (frameSkip > 0) {
        // With frameSkip 3 the counter reaches 1 and 2 and returns; at 3 it is reset and the
        // phases advance once.
        if (counter_ < frameSkip) return;
        counter_ = 0;
    }
    const float dt = hv::Time::deltaTime();
    phaseX_ += dt * Speed.x;
    // Restarting at 0 drops the small overshoot, which hardly shows because the cosine is flat
    // near a full turn.
    if (phaseX_ > Config::TwoPi) phaseX_ = 0;
    phaseY_ += dt * Speed.y;
    if (phaseY_ > Config::TwoPi) phaseY_ = 0;
    if (material_)
        material_->setMainTextureOffset(
            {std::cos(phaseX_) * Amplitude.x, std::cos(phaseY_) * Amplitude.y});
}

}  // namespace game
