#include "content/world/TerrainMesher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/ChunkBatch.h"
#include "engine/core/ParallelFor.h"

namespace content::world {

namespace {

constexpr int kPerChunk = TerrainData::kCells / ChunkGrid::kChunks;
static_assert(kPerChunk * ChunkGrid::kChunks == TerrainData::kCells);
static_assert([] {
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        const TerrainLod& l = kTerrainLods[k];
        if (l.step <= 0 || kPerChunk % l.step != 0) return false;
        if (l.group <= 0 || ChunkGrid::kChunks % l.group != 0) return false;
        if (k > 0 && l.group % kTerrainLods[k - 1].group != 0) return false;
    }
    return kTerrainLods[0].step == 1 && kTerrainLods[0].group == 1;
}());

/// Height of sample (ix, iz) in the level of `step`: the grid's own, except that near a road
/// it drops to the lowest road-shaped sample within one step, so the straight triangles of
/// the level pass under the road rather than over it.
float levelHeight(const TerrainData& t, int ix, int iz, int step) {
    float h = t.sample(ix, iz);
    if (step == 1) return h;
    const int last = TerrainData::samples() - 1;
    for (int z = std::max(iz - step + 1, 0); z <= std::min(iz + step - 1, last); ++z)
        for (int x = std::max(ix - step + 1, 0); x <= std::min(ix + step - 1, last); ++x)
            if (t.roadWeight(x, z) > 0) h = std::min(h, t.sample(x, z));
    return h;
}

/// The samples of `chunks` × `chunks` chunks from chunk (cx, cz) at one level, row by row:
/// (chunks · kPerChunk / step + 1)² heights.
std::vector<float> levelHeights(const TerrainData& t, int cx, int cz, int chunks, int step) {
    const int side = chunks * kPerChunk / step + 1;
    std::vector<float> h(static_cast<size_t>(side * side));
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            h[static_cast<size_t>(j * side + i)] =
                levelHeight(t, cx * kPerChunk + i * step, cz * kPerChunk + j * step, step);
    return h;
}

/// How far the edges of a level stray from the full grid's edges, at the grid's samples.
float edgeDeviation(const TerrainData& t, int cx, int cz, int step, const std::vector<float>& h) {
    const int side = kPerChunk / step + 1;
    float worst = 0;
    // Fine index k along an edge; the level's height there is the straight line between its
    // two samples around k.
    auto along = [&](auto levelAt, auto fineAt) {
        for (int k = 0; k <= kPerChunk; ++k) {
            const int a = std::min(k / step, side - 2);
            const float f = static_cast<float>(k - a * step) / static_cast<float>(step);
            const float level = levelAt(a) * (1 - f) + levelAt(a + 1) * f;
            worst = std::max(worst, std::fabs(level - fineAt(k)));
        }
    };
    const int x0 = cx * kPerChunk, z0 = cz * kPerChunk;
    for (int edge = 0; edge < 2; ++edge) {
        const int row = edge * (side - 1), fine = edge * kPerChunk;
        along([&](int a) { return h[static_cast<size_t>(row * side + a)]; },
              [&](int k) { return t.sample(x0 + k, z0 + fine); });
        along([&](int a) { return h[static_cast<size_t>(a * side + row)]; },
              [&](int k) { return t.sample(x0 + fine, z0 + k); });
    }
    return worst;
}

struct MeshData {
    std::vector<hv::Vector3> v, nrm;
    std::vector<hv::Vector2> uv;
    std::vector<hv::Color32> col;
    std::vector<uint32_t> tris;
};

/// Appends the triangle (a, b, c), turned so that its front faces `outward`.
void outwardTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const hv::Vector3& outward) {
    // Front faces wind clockwise seen from their front: the cross product of (b - a) and
    // (c - a) points toward the viewer.
    const hv::Vector3 n = hv::Vector3::cross(m.v[b] - m.v[a], m.v[c] - m.v[a]);
    if (hv::Vector3::dot(n, outward) >= 0)
        m.tris.insert(m.tris.end(), {a, b, c});
    else
        m.tris.insert(m.tris.end(), {a, c, b});
}

/// Hangs a wall of `depth` below each edge of the level's grid, facing out of the chunk.
void addSkirts(MeshData& m, int side, float depth) {
    struct Edge {
        int start, stride;
        hv::Vector3 outward;
    };
    const int last = side - 1;
    const Edge edges[] = {
        {0, 1, {0, 0, -1}},           // first row: toward -z
        {last * side, 1, {0, 0, 1}},  // last row: toward +z
        {0, side, {-1, 0, 0}},        // first column: toward -x
        {last, side, {1, 0, 0}},      // last column: toward +x
    };
    for (const Edge& e : edges) {
        const auto base = static_cast<uint32_t>(m.v.size());
        for (int k = 0; k < side; ++k) {
            const auto top = static_cast<size_t>(e.start + k * e.stride);
            m.v.push_back(m.v[top] - hv::Vector3{0, depth, 0});
            m.nrm.push_back(m.nrm[top]);
            m.uv.push_back(m.uv[top]);
            m.col.push_back(m.col[top]);
        }
        for (int k = 0; k + 1 < side; ++k) {
            const auto t0 = static_cast<uint32_t>(e.start + k * e.stride);
            const auto t1 = static_cast<uint32_t>(e.start + (k + 1) * e.stride);
            const uint32_t b0 = base + static_cast<uint32_t>(k), b1 = b0 + 1;
            outwardTriangle(m, t0, t1, b0, e.outward);
            outwardTriangle(m, t1, b1, b0, e.outward);
        }
    }
}

/// The triangles of one level, the same for every chunk (the skirts face out whatever the
/// heights): one array per level serves all 256 chunks, about 20 MB less for the ground.
using SharedTriangles = std::shared_ptr<const std::vector<uint32_t>>;

std::shared_ptr<hv::Mesh> levelMesh(const TerrainData& t, const std::vector<hv::Color32>& colors,
                                    const TerrainPatch& at, int step,
                                    const std::vector<float>& heights, float skirt,
                                    const SharedTriangles& shared) {
    const int n = TerrainData::samples();
    const float e = TerrainData::kSpacing;
    const int cells = at.span * kPerChunk / step, side = cells + 1;
    const int cx = at.cx, cz = at.cz;
    MeshData m;
    const size_t count = static_cast<size_t>(side * side + 4 * side);
    m.v.reserve(count);
    m.nrm.reserve(count);
    m.uv.reserve(count);
    m.col.reserve(count);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int ix = cx * kPerChunk + i * step, iz = cz * kPerChunk + j * step;
            const hv::Vector3 p =
                TerrainData::samplePosition(ix, iz, heights[static_cast<size_t>(j * side + i)]);
            m.v.push_back(p);
            // The full grid's normals at every level: the light falls alike whichever level
            // a neighbour shows.
            const float hl = t.sample(std::max(ix - 1, 0), iz);
            const float hr = t.sample(std::min(ix + 1, n - 1), iz);
            const float hd = t.sample(ix, std::max(iz - 1, 0));
            const float hu = t.sample(ix, std::min(iz + 1, n - 1));
            m.nrm.push_back(hv::Vector3{hl - hr, 2 * e, hd - hu}.normalized());
            m.uv.push_back({p.x / 24.0f, p.z / 24.0f});
            m.col.push_back(
                colors[static_cast<size_t>(iz) * static_cast<size_t>(n) + static_cast<size_t>(ix)]);
        }
    }
    m.tris.reserve(static_cast<size_t>(cells * cells * 6 + 4 * cells * 6));
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const auto a = static_cast<uint32_t>(j * side + i);
            const uint32_t b = a + 1, c = a + static_cast<uint32_t>(side), d = c + 1;
            // Front faces up: (a, c, b) and (b, c, d) run clockwise seen from above.
            m.tris.insert(m.tris.end(), {a, c, b, b, c, d});
        }
    addSkirts(m, side, skirt);
    std::string name = "Terrain_" + std::to_string(cx) + "_" + std::to_string(cz);
    if (step > 1) name += "_lod" + std::to_string(step) + "x" + std::to_string(at.span);
    auto mesh = std::make_shared<hv::Mesh>(name);
    mesh->setVertices(std::move(m.v));
    mesh->setNormals(std::move(m.nrm));
    mesh->setUVs(std::move(m.uv));
    mesh->setColors(std::move(m.col));
    // A chunk whose triangles came out otherwise keeps its own.
    if (!(shared && *shared == m.tris && mesh->shareTriangles(shared))) mesh->setTriangles(m.tris);
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace

const TerrainPatch& TerrainLevels::patchOver(size_t level, int cx, int cz) const {
    const int group = kTerrainLods[level].group, per = ChunkGrid::kChunks / group;
    return levels[level][static_cast<size_t>(cz / group * per + cx / group)];
}

TerrainLevels buildTerrainLevels(const TerrainData& t, const std::vector<hv::Color32>& colors) {
    constexpr int kChunks = ChunkGrid::kChunks;
    // Two edges drawn at different levels stray from the grid by at most the sum of their own
    // strays; a skirt of twice a chunk's worst one covers any pair along its edges. A patch
    // hangs the deepest of its chunks' skirts: its edges are theirs, sample for sample.
    std::vector<float> skirts(kChunks * kChunks);
    hv::parallelFor(kChunks * kChunks, [&](int i) {
        const int cx = i % kChunks, cz = i / kChunks;
        float stray = 0;
        for (const TerrainLod& l : kTerrainLods)
            stray = std::max(stray,
                             edgeDeviation(t, cx, cz, l.step, levelHeights(t, cx, cz, 1, l.step)));
        skirts[static_cast<size_t>(i)] = 2 * stray + 0.5f;
    });
    TerrainLevels out;
    for (const TerrainLod& l : kTerrainLods)
        out.levels.emplace_back(static_cast<size_t>((kChunks / l.group) * (kChunks / l.group)));
    // Each patch reads the grid and its level's shared triangles and fills its own slot.
    std::vector<SharedTriangles> shared(kTerrainLods.size());
    auto build = [&](size_t k, int index) {
        const TerrainLod& l = kTerrainLods[k];
        const int per = kChunks / l.group;
        TerrainPatch& p = out.levels[k][static_cast<size_t>(index)];
        p.cx = index % per * l.group;
        p.cz = index / per * l.group;
        p.span = l.group;
        float skirt = 0;
        for (int z = p.cz; z < p.cz + p.span; ++z)
            for (int x = p.cx; x < p.cx + p.span; ++x)
                skirt = std::max(skirt, skirts[static_cast<size_t>(z * kChunks + x)]);
        p.mesh = levelMesh(t, colors, p, l.step, levelHeights(t, p.cx, p.cz, p.span, l.step), skirt,
                           shared[k]);
    };
    // The first patch of each level lays down its triangles; the others then share them.
    std::vector<std::pair<size_t, int>> rest;
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        build(k, 0);
        const std::shared_ptr<hv::Mesh>& first = out.levels[k][0].mesh;
        shared[k] = std::make_shared<const std::vector<uint32_t>>(first->triangles());
        first->shareTriangles(shared[k]);
        for (int i = 1; i < static_cast<int>(out.levels[k].size()); ++i)
            rest.emplace_back(k, i);
    }
    hv::parallelFor(static_cast<int>(rest.size()), [&](int i) {
        const auto& [k, index] = rest[static_cast<size_t>(i)];
        build(k, index);
    });
    // The distance boxes, finest first: each holds the boxes of the finer patches under it.
    for (size_t k = 0; k < out.levels.size(); ++k)
        for (TerrainPatch& p : out.levels[k]) {
            p.range = p.mesh->bounds();
            if (k > 0) {
                const int child = kTerrainLods[k - 1].group;
                for (int z = p.cz; z < p.cz + p.span; z += child)
                    for (int x = p.cx; x < p.cx + p.span; x += child)
                        p.range.encapsulate(out.patchOver(k - 1, x, z).range);
            }
            p.range.expand(0.1f);
        }
    return out;
}

}  // namespace content::world
