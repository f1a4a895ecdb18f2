#include "content/world/ChunkBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::world {

int ChunkGrid::chunkOf(float x, float z) {
    const int ix =
        std::clamp(static_cast<int>(std::floor((x + 1500) / kChunkSize)), 0, kChunks - 1);
    const int iz =
        std::clamp(static_cast<int>(std::floor((z + 1500) / kChunkSize)), 0, kChunks - 1);
    return iz * kChunks + ix;
}

ChunkBatch::ChunkBatch()
    : builders_(static_cast<size_t>(ChunkGrid::kChunks * ChunkGrid::kChunks)) {}

void ChunkBatch::add(const hv::Mesh& part, const hv::Matrix4& m) {
    const hv::Vector3 origin = m.multiplyPoint3x4({});
    // In its own colours: a shape drawn straight into the chunk (a pad, an apron) leaves its
    // colour on the builder, which would tint every model copied in after it.
    builderAt(origin).setColor(hv::Color::white()).addMesh(part, m);
}

hv::MeshBuilder& ChunkBatch::builderAt(const hv::Vector3& p) {
    return builders_[static_cast<size_t>(ChunkGrid::chunkOf(p.x, p.z))];
}

std::vector<ChunkBatch::Piece> ChunkBatch::build(const char* namePrefix) const {
    std::vector<Piece> out;
    for (size_t i = 0; i < builders_.size(); ++i) {
        if (builders_[i].vertexCount() == 0) continue;
        const int c = static_cast<int>(i);
        out.push_back({c, builders_[i].build(std::string(namePrefix) + "_" +
                                             std::to_string(ChunkGrid::cx(c)) + "_" +
                                             std::to_string(ChunkGrid::cz(c)))});
    }
    return out;
}

void ChunkBatch::shareBounds(std::vector<Piece>& finer, std::vector<Piece>& coarser) {
    for (Piece& c : coarser) {
        const auto f = std::find_if(finer.begin(), finer.end(),
                                    [&c](const Piece& p) { return p.chunk == c.chunk; });
        if (f == finer.end()) continue;
        hv::Bounds b = f->mesh->bounds();
        b.encapsulate(c.mesh->bounds());
        f->mesh->setBounds(b);
        c.mesh->setBounds(b);
    }
}

int ChunkBatch::blockOf(int chunk, int side) {
    const int x = ChunkGrid::cx(chunk) / side * side, z = ChunkGrid::cz(chunk) / side * side;
    return z * ChunkGrid::kChunks + x;
}

std::vector<ChunkBatch::Piece> ChunkBatch::mergeBlocks(const std::vector<Piece>& pieces, int side,
                                                       const char* namePrefix) {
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
