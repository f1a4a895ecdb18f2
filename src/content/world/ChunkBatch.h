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
};

/// Where the merged scenery's far level takes over from the full one (a level-of-detail
/// distance: at the default quality's lodBias of 0.4 that is 200 m from the chunk's box).
inline constexpr float kSceneryFarFrom = 500;

/// Merges many small meshes into one mesh per chunk, so that static scenery is drawn with a
/// few hundred draw calls instead of thousands.
class ChunkBatch {
public:
    ChunkBatch();
    /// Copies `part` placed by `m` into the chunk that holds `m`'s origin.
    void add(const hv::Mesh& part, const hv::Matrix4& m);
    /// Direct access to the builder of the chunk holding world point `p`.
    hv::MeshBuilder& builderAt(const hv::Vector3& p);
    /// One mesh per non-empty chunk, with its chunk index.
    struct Piece {
        int chunk;
        std::shared_ptr<hv::Mesh> mesh;
    };
    std::vector<Piece> build(const char* namePrefix) const;
    /// Gives the pieces of one chunk in two levels one box, the union of theirs, so that the
    /// camera's distance to both is the same and they hand over at exactly one distance (the
    /// coarser level holds less: its own box would be smaller, and farther).
    static void shareBounds(std::vector<Piece>& finer, std::vector<Piece>& coarser);
    /// `pieces` merged into square blocks of `side` × `side` chunks, one mesh per block that
    /// holds any; each carries the index of its block's first chunk (lowest x and z).
    static std::vector<Piece> mergeBlocks(const std::vector<Piece>& pieces, int side,
                                          const char* namePrefix);
    /// The first chunk of the block of `side` × `side` chunks that holds `chunk`.
    static int blockOf(int chunk, int side);
    size_t vertexCount() const;

private:
    std::vector<hv::MeshBuilder> builders_;
};

}  // namespace content::world
