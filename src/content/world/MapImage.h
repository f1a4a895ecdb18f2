#pragma once

#include <memory>
#include <vector>

#include "content/world/WorldModel.h"
#include "engine/render/Texture.h"

namespace content::world {

/// The map of the whole world (3000 units square, +x to the right, +z up in the image): the
/// ground's colours with hill shading, water in blue and the roads drawn over them, inside a
/// rim of two pixels of one dark colour (what a window past the world's edge shows).
/// `groundColors` are the ground grid's colours (TerrainPaint::groundColors).
std::shared_ptr<hv::Texture> renderWorldMap(const WorldModel& world,
                                            const std::vector<hv::Color32>& groundColors,
                                            int size = 1024);

/// Pixel of the map image holding world point (x, z), for an image of `size` pixels.
inline hv::Vector2 worldToMapPixel(float x, float z, int size) {
    const float k = static_cast<float>(size) / 3000.0f;
    return {(x + 1500) * k, (z + 1500) * k};
}

}  // namespace content::world
