/*
 * Sorts meshes into a square grid of builders by position and turns each builder that received
 * geometry into one mesh. A piece carries its row-by-row grid index, and the static helpers match
 * pieces across batches by that index, so both sides must use the grid each helper expects. The
 * box helpers change the meshes in place and leave geometry alone.
 */
#include "content/world/ChunkBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::world {

int ChunkGrid::chunkOf(float x, float z) {
    return cellOf(x, z, 1);
}

int ChunkGrid::cellOf(float x, float z, int split) {
    const int n = kChunks * split;
    const float size = kChunkSize / static_cast<float>(split);
    // Adding 1500 moves the world's -1500 to 1500 range to start at zero. With one cell per chunk,
    // x = 100 gives 1600 / 187.5 = 8.5, so column 8; points outside land in the border cells.
    const int ix = std::clamp(static_cast<int>(std::floor((x + 1500) / size)), 0, n - 1);
    const int iz = std::clamp(static_cast<int>(std::floor((z + 1500) / size)), 0, n - 1);
    return iz * n + ix;
}

int ChunkGrid::chunkOfCell(int cell, int split) {
    const int n = kChunks * split;
    // With split 4 a row has 64 cells: cell 329 is row 5, column 9, so chunk row 1, column 2,
    // which is index 18.
    return (cell / n / split) * kChunks + (cell % n) / split;
}

ChunkBatch::ChunkBatch(int split)
    : split_(split),
      builders_(static_cast<size_t>(ChunkGrid::kChunks * ChunkGrid::kChunks * split * split)) {}

void ChunkBatch::add(const hv::Mesh& part, const hv::Matrix4& m) {
    // Only the origin picks the chunk, so a part that straddles a border goes whole into one mesh
    // and may reach beyond its square.
    const hv::Vector3 origin = m.multiplyPoint3x4({});
    // In its own colours: a shape drawn straight into the chunk (a pad, an apron) leaves its
    // colour on the builder, which would tint every model copied in after it.
    builderAt(origin).setColor(hv::Color::white()).addMesh(part, m);
}

hv::MeshBuilder& ChunkBatch::builderAt(const hv::Vector3& p) {
    return builders_[static_cast<size_t>(ChunkGrid::cellOf(p.x, p.z, split_))];
}

std::vector<ChunkBatch::Piece> ChunkBatch::build(const char* namePrefix) const {
    std::vector<Piece> out;
    for (size_t i = 0; i < builders_.size(); ++i) {
        if (builders_[i].vertexCount() == 0) continue;
        const int c = static_cast<int>(i), n = ChunkGrid::kChunks * split_;
        out.push_back({c, builders_[i].build(std::string(namePrefix) + "_" + std::to_string(c % n) +
                                             "_" + std::to_string(c / n))});
    }
    return out;
}

void ChunkBatch::shareBounds(std::vector<Piece>& finer, std::vector<Piece>& coarser) {
    for (Piece& c : coarser) {
        const auto f = std::find_if(finer.begin(), finer.end(),
                                    [&c](const Piece& p) { return p.chunk == c.chunk; });
        // A chunk present in one level only keeps its own box.
        if (f == finer.end()) continue;
        hv::Bounds b = f->mesh->bounds();
        b.encapsulate(c.mesh->bounds());
        f->mesh->setBounds(b);
        c.mesh->setBounds(b);
    }
}

void ChunkBatch::coverCells(std::vector<Piece>& chunks, const std::vector<Piece>& cells,
                            int split) {
    for (const Piece& c : cells) {
        const int chunk = ChunkGrid::chunkOfCell(c.chunk, split);
        const auto p = std::find_if(chunks.begin(), chunks.end(),
                                    [chunk](const Piece& q) { return q.chunk == chunk; });
        if (p == chunks.end()) continue;
        // Reads the box back for each cell, so it grows over all the cells of the chunk.
        hv::Bounds b = p->mesh->bounds();
        b.encapsulate(c.mesh->bounds());
        p->mesh->setBounds(b);
    }
}

int ChunkBatch::blockOf(int chunk, int side) {
    // Integer division rounds down to the block's corner: with side 4, chunk 103 (x 7, z 6) gives
    // x 4, z 4, index 68.
    const int x = ChunkGrid::cx(chunk) / side * side, z = ChunkGrid::cz(chunk) / side * side;
    return z * ChunkGrid::kChunks + x;
}

std::vector<ChunkBatch::Piece> ChunkBatch::mergeBlocks(const std::vector<Piece>& pieces, int side,
                                                       const char* namePrefix) {
    // Pieces must carry chunk indices, not cell indices, because this batch has one builder per
    // chunk. Their vertices are already placed, hence the identity matrix.
    ChunkBatch blocks;
    for (const Piece& p : pieces)
        blocks.builders_[static_cast<size_t>(blockOf(p.chunk, side))].addMesh(
            *p.mesh, hv::Matrix4::identity());
    return blocks.build(namePrefix);
}

size_t ChunkBatch::vertexCount() const {
    size_t n = 0;
    for (const auto& b : builders_)
        n += b.vertexCount();
    return n;
}

}  // namespace content::world
