#include "content/world/TerrainMesher.h"

#include <string>

#include "content/world/ChunkBatch.h"

namespace content::world {

std::vector<TerrainChunkMesh> buildTerrainChunks(const TerrainData& t,
                                                 const std::vector<hv::Color32>& colors) {
    constexpr int kPerChunk = TerrainData::kCells / ChunkGrid::kChunks;
    static_assert(kPerChunk * ChunkGrid::kChunks == TerrainData::kCells);
    const int n = TerrainData::samples();
    const float e = TerrainData::kSpacing;
    std::vector<TerrainChunkMesh> out;
    out.reserve(ChunkGrid::kChunks * ChunkGrid::kChunks);
    for (int cz = 0; cz < ChunkGrid::kChunks; ++cz) {
        for (int cx = 0; cx < ChunkGrid::kChunks; ++cx) {
            std::vector<hv::Vector3> v, nrm;
            std::vector<hv::Vector2> uv;
            std::vector<hv::Color32> col;
            const int side = kPerChunk + 1;
            v.reserve(static_cast<size_t>(side * side));
            for (int j = 0; j < side; ++j) {
                for (int i = 0; i < side; ++i) {
                    const int ix = cx * kPerChunk + i, iz = cz * kPerChunk + j;
                    const hv::Vector3 p = TerrainData::samplePosition(ix, iz, t.sample(ix, iz));
                    v.push_back(p);
                    const float hl = t.sample(std::max(ix - 1, 0), iz);
                    const float hr = t.sample(std::min(ix + 1, n - 1), iz);
                    const float hd = t.sample(ix, std::max(iz - 1, 0));
                    const float hu = t.sample(ix, std::min(iz + 1, n - 1));
                    nrm.push_back(hv::Vector3{hl - hr, 2 * e, hd - hu}.normalized());
                    uv.push_back({p.x / 24.0f, p.z / 24.0f});
                    col.push_back(colors[static_cast<size_t>(iz) * static_cast<size_t>(n) +
                                         static_cast<size_t>(ix)]);
                }
            }
            std::vector<uint32_t> tris;
            tris.reserve(static_cast<size_t>(kPerChunk * kPerChunk * 6));
            for (int j = 0; j < kPerChunk; ++j)
                for (int i = 0; i < kPerChunk; ++i) {
                    const auto a = static_cast<uint32_t>(j * side + i);
                    const uint32_t b = a + 1, c = a + static_cast<uint32_t>(side), d = c + 1;
                    // Front faces up: (a, c, b) and (b, c, d) run clockwise seen from above.
                    tris.insert(tris.end(), {a, c, b, b, c, d});
                }
            auto mesh = std::make_shared<hv::Mesh>("Terrain_" + std::to_string(cx) + "_" +
                                                   std::to_string(cz));
            mesh->setVertices(std::move(v));
            mesh->setNormals(std::move(nrm));
            mesh->setUVs(std::move(uv));
            mesh->setColors(std::move(col));
            mesh->setTriangles(tris);
            mesh->recalculateBounds();
            out.push_back({cx, cz, std::move(mesh)});
        }
    }
    return out;
}

}  // namespace content::world
