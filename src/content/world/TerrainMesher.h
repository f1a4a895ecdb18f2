#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/world/TerrainData.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace content::world {

/// One level of detail of the ground: every `step`-th sample of the grid, drawn from camera
/// distance `from` on (at lodBias 1) up to the next level's `from`, as one mesh per square of
/// `group` × `group` chunks.
struct TerrainLod {
    int step;
    float from;
    int group;
};
/// From the full grid near the camera to a tenth of its samples far away; each step divides
/// the 50 cells of a chunk. The two far levels merge neighbouring chunks, so the far ground
/// is a few dozen draws rather than one per chunk; each group lies within the next level's. A
/// group hands over to its finer patches as soon as its nearest corner comes within reach, so
/// these levels start a little nearer than they would per chunk, for about the same triangles.
/// The near levels stay per chunk: a merged one there would pull the full grid out over its
/// whole group. The full grid reaches 375 (150 m at the default quality), where the half grid
/// of the rolling ground is not told from it: the views over the world hold 2 to 4 chunks at
/// full detail instead of 5 or 6.
inline constexpr std::array<TerrainLod, 4> kTerrainLods{
    {{1, 0, 1}, {2, 375, 1}, {5, 1000, 2}, {10, 2000, 4}}};

/// One level's mesh over `span` × `span` chunks from chunk (cx, cz) on.
struct TerrainPatch {
    int cx = 0, cz = 0, span = 1;
    std::shared_ptr<hv::Mesh> mesh;
    /// The box the camera's distance is measured to for its level: around its mesh and the
    /// finer levels' patches it covers, a little wider, so that each level's box lies inside
    /// the next coarser one's and the levels hand over without overlap or gap.
    hv::Bounds range;
};

/// The ground as vertex-coloured meshes that share their border samples and normals, so no
/// seams show between them: the full grid in 16 × 16 chunks of 50 × 50 cells, the coarser
/// levels of kTerrainLods over their groups of chunks. The coarser levels keep the ground near
/// roads at the road's height, so that far roads are not buried under the coarser triangles.
/// Every patch hangs a skirt below its edges, deep enough to hide the crack toward a neighbour
/// drawn at another level.
struct TerrainLevels {
    /// levels[k]: the patches of kTerrainLods[k], row by row over its groups (levels[0]: the
    /// chunks).
    std::vector<std::vector<TerrainPatch>> levels;

    /// The patch of `level` covering chunk (cx, cz).
    const TerrainPatch& patchOver(size_t level, int cx, int cz) const;
};
TerrainLevels buildTerrainLevels(const TerrainData& terrain,
                                 const std::vector<hv::Color32>& colors);

}  // namespace content::world
