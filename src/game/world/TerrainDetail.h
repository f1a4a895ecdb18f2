#pragma once

#include "engine/core/Component.h"

namespace game {

/// The drawing settings of one terrain of the world, on the terrain's object. The quality
/// manager writes them; the terrain's renderer reads them each frame (distances in world
/// units).
class TerrainDetail : public hv::Component {
public:
    float heightmapPixelError = 5;     ///< allowed screen error of the height mesh, pixels
    float basemapDistance = 1000;      ///< beyond it the terrain draws its low-resolution map
    float treeDistance = 2000;         ///< trees are drawn within it
    float treeBillboardDistance = 50;  ///< trees beyond it are billboards
    float treeCrossFadeLength = 5;     ///< length of the mesh-to-billboard blend
    float detailObjectDensity = 1;     ///< 0..1 share of grass drawn
    float detailObjectDistance = 80;   ///< grass is drawn within it
};

}  // namespace game
