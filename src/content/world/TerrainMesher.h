#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/world/ChunkBatch.h"
#include "content/world/TerrainData.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace content::world {

/// The grid cut into quarters of a chunk, the smallest pieces of ground drawn on their own:
/// 26 and 24 of a chunk's 50 cells each way, so that both the full grid and its half end on
/// every cut.
struct TerrainQuarters {
    static constexpr int kPerChunk = TerrainData::kCells / ChunkGrid::kChunks;
    static constexpr int kPerSide = 2 * ChunkGrid::kChunks;
    static constexpr int kFirst = 26;
    /// The grid line where quarter q starts (q = kPerSide: the grid's far edge).
    static constexpr int cell(int q) { return q / 2 * kPerChunk + q % 2 * kFirst; }
};
static_assert(TerrainQuarters::kPerChunk * ChunkGrid::kChunks == TerrainData::kCells);

/// One level of detail of the ground: every `step`-th sample of the grid, drawn from camera
/// distance `from` on (at lodBias 1) up to the next level's `from`, as one mesh per square of
/// `span` × `span` quarters.
struct TerrainLod {
    int step;
    float from;
    int span;
};
/// From the full grid near the camera to a twenty-fifth of its samples far away. Each step is
/// drawn in small pieces first and, further out, in merged squares of the same samples: the
/// same ground in fewer draws. A small piece hands over to the coarser step as soon as its own
/// box leaves the finer step's reach; a merged square only once its nearest corner has, which
/// would hold the finer step over the whole square. The full grid and the half grid start by
/// the quarter, so the frustum and the reach leave out the quarters of a chunk the camera does
/// not see or come near. The full grid reaches 300 (120 m at the default quality), where the
/// half grid of the rolling ground is not told from it.
inline constexpr std::array<TerrainLod, 8> kTerrainLods{{
    {1, 0, 1},      // the full grid by the quarter
    {2, 300, 1},    // the half grid by the quarter
    {2, 500, 2},    // ... by the chunk
    {5, 1000, 2},   // a fifth of the samples by the chunk
    {5, 1500, 4},   // ... by four chunks
    {10, 2000, 4},  // a tenth by four chunks
    {10, 2500, 8},  // ... by sixteen
    {25, 3000, 8},  // a twenty-fifth, past 1200 m, where the fog has swallowed most of it
}};

/// One level's mesh over `span` × `span` quarters from quarter (qx, qz) on.
struct TerrainPatch {
    int qx = 0, qz = 0, span = 1;
    std::shared_ptr<hv::Mesh> mesh;
    /// The box the camera's distance is measured to for its level: around its mesh and the
    /// finer levels' patches it covers, a little wider, so that each level's box lies inside
    /// the next coarser one's and the levels hand over without overlap or gap.
    hv::Bounds range;

    /// The grid lines it spans: cells [x0, x1) × [z0, z1).
    int x0() const { return TerrainQuarters::cell(qx); }
    int x1() const { return TerrainQuarters::cell(qx + span); }
    int z0() const { return TerrainQuarters::cell(qz); }
    int z1() const { return TerrainQuarters::cell(qz + span); }
};

/// The ground as vertex-coloured meshes that share their border samples and normals, so no
/// seams show between them: each level of kTerrainLods over its squares of quarters. The
/// coarser levels keep the ground near roads at the road's height, so that far roads are not
/// buried under the coarser triangles. Every patch hangs a skirt below its edges, deep enough
/// to hide the crack toward a neighbour drawn at another level.
struct TerrainLevels {
    /// levels[k]: the patches of kTerrainLods[k], row by row.
    std::vector<std::vector<TerrainPatch>> levels;

    /// The patch of `level` covering quarter (qx, qz).
    const TerrainPatch& patchOver(size_t level, int qx, int qz) const;
};
TerrainLevels buildTerrainLevels(const TerrainData& terrain,
                                 const std::vector<hv::Color32>& colors);

}  // namespace content::world
