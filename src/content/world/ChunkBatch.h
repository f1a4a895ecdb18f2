#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::world {

/// The world split into square chunks so that each can be culled on its own: 16 × 16 chunks
/// of 187.5 units over the 3000-unit square.
struct ChunkGrid {
    static constexpr int kChunks = 16;
    static constexpr float kChunkSize = 3000.0f / kChunks;
    /// Chunk of a world point (clamped to the grid).
    static int chunkOf(float x, float z);
    static int cx(int chunk) { return chunk % kChunks; }
    static int cz(int chunk) { return chunk / kChunks; }
    /// The same on a grid of `split` × `split` cells per chunk: the cell of a world point, and
    /// the chunk that holds a cell.
    static int cellOf(float x, float z, int split);
    static int chunkOfCell(int cell, int split);
};

/// Where the merged scenery's far level takes over from the full one (a level-of-detail
/// distance: at the default quality's lodBias of 0.4 that is 200 m from the chunk's box).
inline constexpr float kSceneryFarFrom = 500;
/// How far the houses' details are drawn (90 m at the default quality, from the box of their
/// cell), and how many cells of them a chunk is split into along each side: near the camera
/// a cell of 47 m is its own draw, so the details of the houses farther off are left out
/// even when the camera stands in their chunk.
inline constexpr float kSceneryDetailTo = 225;
inline constexpr int kSceneryDetailSplit = 4;

/// Merges many small meshes into one mesh per chunk, so that static scenery is drawn with a
/// few hundred draw calls instead of thousands.
class ChunkBatch {
public:
    /// `split`: cells per chunk along each side (the pieces then carry cell indices).
    explicit ChunkBatch(int split = 1);
    /// Copies `part` placed by `m` into the chunk that holds `m`'s origin.
    void add(const hv::Mesh& part, const hv::Matrix4& m);
    /// Direct access to the builder of the chunk holding world point `p`.
    hv::MeshBuilder& builderAt(const hv::Vector3& p);
    /// One mesh per non-empty chunk (or cell), with its index.
    struct Piece {
        int chunk;
        std::shared_ptr<hv::Mesh> mesh;
    };
    std::vector<Piece> build(const char* namePrefix) const;
    /// Gives the pieces of one chunk in two levels one box, the union of theirs, so that the
    /// camera's distance to both is the same and they hand over at exactly one distance (the
    /// coarser level holds less: its own box would be smaller, and farther).
    static void shareBounds(std::vector<Piece>& finer, std::vector<Piece>& coarser);
    /// Widens each chunk's box over the boxes of its pieces in a finer batch of `split` × `split`
    /// cells, so that what the cells hold is never in reach where their chunk is not.
    static void coverCells(std::vector<Piece>& chunks, const std::vector<Piece>& cells, int split);
    /// `pieces` merged into square blocks of `side` × `side` chunks, one mesh per block that
    /// holds any; each carries the index of its block's first chunk (lowest x and z).
    static std::vector<Piece> mergeBlocks(const std::vector<Piece>& pieces, int side,
                                          const char* namePrefix);
    /// The first chunk of the block of `side` × `side` chunks that holds `chunk`.
    static int blockOf(int chunk, int side);
    size_t vertexCount() const;
    int split() const { return split_; }

private:
    int split_;
    std::vector<hv::MeshBuilder> builders_;
};

}  // namespace content::world
