#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace content::art {

/// A soft dark disc on transparency: the car's blob shadow.
std::shared_ptr<hv::Texture> blobShadowTexture(int size = 64);
/// Concentric light rings on transparency: the splash ripples around the car on water.
std::shared_ptr<hv::Texture> rippleTexture(int size = 64);
/// A lamp lens: bright with a soft rim (lit) or a dull grey disc (dark).
std::shared_ptr<hv::Texture> lampTexture(bool lit, int size = 32);
/// A pedestrian figure on a dark plate, standing (red) or walking (green).
std::shared_ptr<hv::Texture> pedestrianTexture(bool walking, int size = 32);
/// Fine grain in grey levels around mid-grey, for asphalt and water detail.
std::shared_ptr<hv::Texture> grainTexture(int size, float contrast, uint32_t seed);
/// A soft round glow, white with fading alpha.
std::shared_ptr<hv::Texture> glowTexture(int size = 32);
/// A full moon: a pale disc with darker seas and a soft halo around it, alpha outside.
std::shared_ptr<hv::Texture> moonTexture(int size = 64);

}  // namespace content::art
