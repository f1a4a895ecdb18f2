#include "content/world/TerrainMesher.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ParallelFor.h"

namespace content::world {

namespace {

using Q = TerrainQuarters;
static_assert([] {
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        const TerrainLod& l = kTerrainLods[k];
        if (l.span <= 0 || Q::kPerSide % l.span != 0) return false;
        // Every patch edge lies on the level's own samples.
        for (int q = 0; q <= Q::kPerSide; q += l.span)
            if (l.step <= 0 || Q::cell(q) % l.step != 0) return false;
        if (k > 0 && l.span % kTerrainLods[k - 1].span != 0) return false;
    }
    return kTerrainLods[0].step == 1;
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

/// Every `step`-th sample of the whole grid at one level, read by every patch of the levels
/// of that step.
struct LevelGrid {
    int step = 1, side = 0;
    std::vector<float> h;

    LevelGrid(const TerrainData& t, int s) : step(s), side(TerrainData::kCells / s + 1) {
        h.resize(static_cast<size_t>(side * side));
        hv::parallelFor(side, [&](int j) {
            for (int i = 0; i < side; ++i)
                h[static_cast<size_t>(j * side + i)] = levelHeight(t, i * step, j * step, step);
        });
    }
    /// At grid sample (ix, iz), both multiples of the step.
    float at(int ix, int iz) const { return h[static_cast<size_t>(iz / step * side + ix / step)]; }
    /// The level's surface over fine sample k of the grid line `line` (a multiple of the
    /// step) running along z, or along x when `alongX`: the straight line between its two
    /// samples around k.
    float onLine(int line, int k, bool alongX) const {
        const int a = std::min(k / step, side - 2);
        const float f = static_cast<float>(k - a * step) / static_cast<float>(step);
        const float h0 = alongX ? at(a * step, line) : at(line, a * step);
        const float h1 = alongX ? at((a + 1) * step, line) : at(line, (a + 1) * step);
        return h0 * (1 - f) + h1 * f;
    }
};

struct MeshData {
    std::vector<hv::Vector3> v, nrm;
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

/// Hangs a wall of `depth` below each edge of a level's grid of `w` × `h` cells, facing out of
/// the patch: its vertices, and its triangles when `triangles` is set.
void addSkirts(MeshData& m, int w, int h, float depth, bool triangles) {
    struct Edge {
        int start, stride, count;
        hv::Vector3 outward;
    };
    const int row = w + 1;
    const Edge edges[] = {
        {0, 1, w + 1, {0, 0, -1}},       // first row: toward -z
        {h * row, 1, w + 1, {0, 0, 1}},  // last row: toward +z
        {0, row, h + 1, {-1, 0, 0}},     // first column: toward -x
        {w, row, h + 1, {1, 0, 0}},      // last column: toward +x
    };
    for (const Edge& e : edges) {
        const auto base = static_cast<uint32_t>(m.v.size());
        for (int k = 0; k < e.count; ++k) {
            const auto top = static_cast<size_t>(e.start + k * e.stride);
            m.v.push_back(m.v[top] - hv::Vector3{0, depth, 0});
            m.nrm.push_back(m.nrm[top]);
            m.col.push_back(m.col[top]);
        }
        for (int k = 0; triangles && k + 1 < e.count; ++k) {
            const auto t0 = static_cast<uint32_t>(e.start + k * e.stride);
            const auto t1 = static_cast<uint32_t>(e.start + (k + 1) * e.stride);
            const uint32_t b0 = base + static_cast<uint32_t>(k), b1 = b0 + 1;
            outwardTriangle(m, t0, t1, b0, e.outward);
            outwardTriangle(m, t1, b1, b0, e.outward);
        }
    }
}

/// The triangles of one shape of patch at one level, the same wherever it lies (a skirt hangs
/// straight down, so which way it faces follows from the layout alone, whatever the heights):
/// one array per shape serves all the patches of that shape, laid down by the first of them,
/// about 20 MB less for the ground.
using SharedTriangles = std::shared_ptr<const std::vector<uint32_t>>;

std::shared_ptr<hv::Mesh> levelMesh(const TerrainData& t, const std::vector<hv::Color32>& colors,
                                    const TerrainPatch& at, const LevelGrid& level, float skirt,
                                    const SharedTriangles& shared) {
    const int n = TerrainData::samples();
    const float e = TerrainData::kSpacing;
    const int step = level.step;
    const int w = (at.x1() - at.x0()) / step, h = (at.z1() - at.z0()) / step;
    MeshData m;
    const auto count = static_cast<size_t>((w + 1) * (h + 1) + 2 * (w + 1) + 2 * (h + 1));
    m.v.reserve(count);
    m.nrm.reserve(count);
    m.col.reserve(count);
    for (int j = 0; j <= h; ++j) {
        for (int i = 0; i <= w; ++i) {
            const int ix = at.x0() + i * step, iz = at.z0() + j * step;
            const hv::Vector3 p = TerrainData::samplePosition(ix, iz, level.at(ix, iz));
            m.v.push_back(p);
            // The full grid's normals at every level: the light falls alike whichever level
            // a neighbour shows.
            const float hl = t.sample(std::max(ix - 1, 0), iz);
            const float hr = t.sample(std::min(ix + 1, n - 1), iz);
            const float hd = t.sample(ix, std::max(iz - 1, 0));
            const float hu = t.sample(ix, std::min(iz + 1, n - 1));
            m.nrm.push_back(hv::Vector3{hl - hr, 2 * e, hd - hu}.normalized());
            m.col.push_back(
                colors[static_cast<size_t>(iz) * static_cast<size_t>(n) + static_cast<size_t>(ix)]);
        }
    }
    if (!shared) m.tris.reserve(static_cast<size_t>(w * h * 6 + 2 * (w + h) * 6));
    const auto row = static_cast<uint32_t>(w + 1);
    for (int j = 0; !shared && j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const auto a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            const uint32_t b = a + 1, c = a + row, d = c + 1;
            // Front faces up: (a, c, b) and (b, c, d) run clockwise seen from above.
            m.tris.insert(m.tris.end(), {a, c, b, b, c, d});
        }
    addSkirts(m, w, h, skirt, !shared);
    std::string name = "Terrain_" + std::to_string(at.x0()) + "_" + std::to_string(at.z0());
    if (step > 1) name += "_lod" + std::to_string(step);
    name += "x" + std::to_string(at.span);
    auto mesh = std::make_shared<hv::Mesh>(name);
    mesh->setVertices(std::move(m.v));
    mesh->setNormals(std::move(m.nrm));
    mesh->setColors(std::move(m.col));
    if (shared)
        mesh->shareTriangles(shared);
    else
        mesh->setTriangles(m.tris);
    mesh->recalculateBounds();
    return mesh;
}

/// How far the levels stray from the full grid along the edges of quarter (qx, qz), each
/// level along those of its edges that are patch edges of that level.
float edgeStray(const TerrainData& t, const std::vector<const LevelGrid*>& grids, int qx, int qz) {
    float worst = 0;
    for (size_t k = 0; k < kTerrainLods.size(); ++k) {
        const int span = kTerrainLods[k].span;
        const LevelGrid& g = *grids[k];
        for (int side = 0; side < 2; ++side) {
            // The quarter's lines x = cell(qx + side), running along z over the quarter's
            // rows, and z = cell(qz + side), running along x over its columns.
            if ((qx + side) % span == 0) {
                const int line = Q::cell(qx + side);
                for (int s = Q::cell(qz); s <= Q::cell(qz + 1); ++s)
                    worst =
                        std::max(worst, std::fabs(g.onLine(line, s, false) - t.sample(line, s)));
            }
            if ((qz + side) % span == 0) {
                const int line = Q::cell(qz + side);
                for (int s = Q::cell(qx); s <= Q::cell(qx + 1); ++s)
                    worst = std::max(worst, std::fabs(g.onLine(line, s, true) - t.sample(s, line)));
            }
        }
    }
    return worst;
}

}  // namespace

const TerrainPatch& TerrainLevels::patchOver(size_t level, int qx, int qz) const {
    const int span = kTerrainLods[level].span, per = Q::kPerSide / span;
    return levels[level][static_cast<size_t>(qz / span * per + qx / span)];
}

TerrainLevels buildTerrainLevels(const TerrainData& t, const std::vector<hv::Color32>& colors) {
    constexpr int kQuarters = Q::kPerSide;
    // Each step's samples once for the whole grid, whichever levels draw them.
    std::vector<std::unique_ptr<LevelGrid>> byStep;
    std::vector<const LevelGrid*> grids;
    for (const TerrainLod& l : kTerrainLods) {
        auto same = std::find_if(byStep.begin(), byStep.end(),
                                 [&](const auto& g) { return g->step == l.step; });
        if (same == byStep.end()) {
            byStep.push_back(std::make_unique<LevelGrid>(t, l.step));
            same = byStep.end() - 1;
        }
        grids.push_back(same->get());
    }
    // Two edges drawn at different levels stray from the grid by at most the sum of their own
    // strays; a skirt of twice a quarter's worst one covers any pair along its edges. A patch
    // hangs the deepest of its quarters' skirts: its edges are theirs, sample for sample.
    std::vector<float> skirts(kQuarters * kQuarters);
    hv::parallelFor(kQuarters * kQuarters, [&](int i) {
        skirts[static_cast<size_t>(i)] =
            2 * edgeStray(t, grids, i % kQuarters, i / kQuarters) + 0.5f;
    });
    TerrainLevels out;
    for (const TerrainLod& l : kTerrainLods)
        out.levels.emplace_back(static_cast<size_t>((kQuarters / l.span) * (kQuarters / l.span)));
    // Each patch reads the grid and the triangles of its shape and fills its own slot.
    struct Shape {
        size_t level;
        int w, h;
        SharedTriangles tris;
    };
    std::vector<Shape> shapes;
    auto place = [&](size_t k, int index) -> TerrainPatch& {
        const TerrainLod& l = kTerrainLods[k];
        const int per = kQuarters / l.span;
        TerrainPatch& p = out.levels[k][static_cast<size_t>(index)];
        p.qx = index % per * l.span;
        p.qz = index / per * l.span;
        p.span = l.span;
        return p;
    };
    auto shapeOf = [&](size_t k, const TerrainPatch& p) {
        return std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) {
            return s.level == k && s.w == p.x1() - p.x0() && s.h == p.z1() - p.z0();
        });
    };
    auto build = [&](size_t k, TerrainPatch& p, const SharedTriangles& shared) {
        float skirt = 0;
        for (int z = p.qz; z < p.qz + p.span; ++z)
            for (int x = p.qx; x < p.qx + p.span; ++x)
                skirt = std::max(skirt, skirts[static_cast<size_t>(z * kQuarters + x)]);
        p.mesh = levelMesh(t, colors, p, *grids[k], skirt, shared);
    };
    // The first patch of each shape lays down its triangles; the others then share them.
    std::vector<std::pair<size_t, int>> rest;
    for (size_t k = 0; k < kTerrainLods.size(); ++k)
        for (int i = 0; i < static_cast<int>(out.levels[k].size()); ++i) {
            TerrainPatch& p = place(k, i);
            if (shapeOf(k, p) != shapes.end()) {
                rest.emplace_back(k, i);
                continue;
            }
            build(k, p, nullptr);
            auto tris = std::make_shared<const std::vector<uint32_t>>(p.mesh->triangles());
            p.mesh->shareTriangles(tris);
            shapes.push_back({k, p.x1() - p.x0(), p.z1() - p.z0(), std::move(tris)});
        }
    hv::parallelFor(static_cast<int>(rest.size()), [&](int i) {
        const auto& [k, index] = rest[static_cast<size_t>(i)];
        TerrainPatch& p = out.levels[k][static_cast<size_t>(index)];
        build(k, p, shapeOf(k, p)->tris);
    });
    // The distance boxes, finest first: each holds the boxes of the finer patches under it.
    for (size_t k = 0; k < out.levels.size(); ++k)
        for (TerrainPatch& p : out.levels[k]) {
            p.range = p.mesh->bounds();
            if (k > 0) {
                const int child = kTerrainLods[k - 1].span;
                for (int z = p.qz; z < p.qz + p.span; z += child)
                    for (int x = p.qx; x < p.qx + p.span; x += child)
                        p.range.encapsulate(out.patchOver(k - 1, x, z).range);
            }
            p.range.expand(0.1f);
        }
    return out;
}

}  // namespace content::world
