#pragma once

#include <memory>
#include <vector>

#include "content/world/TerrainData.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace content::world {

/// The ground as 16 × 16 vertex-coloured meshes (one per chunk, 50 × 50 cells each) that share
/// their border samples and normals, so no seams show between them.
struct TerrainChunkMesh {
    int cx = 0, cz = 0;
    std::shared_ptr<hv::Mesh> mesh;
};
std::vector<TerrainChunkMesh> buildTerrainChunks(const TerrainData& terrain,
                                                 const std::vector<hv::Color32>& colors);

}  // namespace content::world
