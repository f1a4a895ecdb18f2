#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/world/TerrainData.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace content::world {

/// One level of detail of the ground: every `step`-th sample of the grid, drawn from camera
/// distance `from` on (at lodBias 1) up to the next level's `from`.
struct TerrainLod {
    int step;
    float from;
};
/// From the full grid near the camera to a tenth of its samples far away; each step divides
/// the 50 cells of a chunk.
inline constexpr std::array<TerrainLod, 4> kTerrainLods{{{1, 0}, {2, 500}, {5, 1200}, {10, 2500}}};

/// The ground as 16 × 16 vertex-coloured meshes (one per chunk, 50 × 50 cells each) that share
/// their border samples and normals, so no seams show between them. Each chunk comes in the
/// levels of kTerrainLods; the coarser levels keep the ground near roads at the road's height,
/// so that far roads are not buried under the coarser triangles. Every level hangs a skirt
/// below its edges, deep enough to hide the crack toward a neighbour drawn at another level.
struct TerrainChunkMesh {
    int cx = 0, cz = 0;
    std::shared_ptr<hv::Mesh> mesh;  ///< the full-detail level
    /// The coarser levels, kTerrainLods[1..] in order.
    std::vector<std::shared_ptr<hv::Mesh>> coarser;
};
std::vector<TerrainChunkMesh> buildTerrainChunks(const TerrainData& terrain,
                                                 const std::vector<hv::Color32>& colors);

}  // namespace content::world
