#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/art/Palette.h"
#include "content/world/ChunkBatch.h"
#include "content/world/JunctionShape.h"
#include "content/world/RoadMesher.h"
#include "engine/core/Api.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace content::world;
using hv::Vector3;
using worldtest::model;

/// The triangles of a set of meshes, bucketed on a planar grid, for the height of the surfaces
/// over a point.
class Surfaces {
public:
    void add(int chunk, const std::vector<Vector3>& v, const std::vector<uint32_t>& idx,
             const std::vector<hv::Color32>* colors = nullptr) {
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Tri tri{v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], chunk,
                          colors ? (*colors)[idx[t]] : hv::Color32{}};
            const auto [x0, x1] = std::minmax({tri.a.x, tri.b.x, tri.c.x});
            const auto [z0, z1] = std::minmax({tri.a.z, tri.b.z, tri.c.z});
            for (int cx = cell(x0); cx <= cell(x1); ++cx)
                for (int cz = cell(z0); cz <= cell(z1); ++cz)
                    cells_[key(cx, cz)].push_back(tris_.size());
            tris_.push_back(tri);
        }
    }
    struct Hit {
        float height = 0;
        int chunk = -1;
        hv::Color32 color;
    };
    /// Every surface over (x, z), lowest first.
    std::vector<Hit> over(float x, float z) const {
        std::vector<Hit> out;
        const auto it = cells_.find(key(cell(x), cell(z)));
        if (it == cells_.end()) return out;
        for (size_t i : it->second) {
            const Tri& t = tris_[i];
            const float d = (t.b.x - t.a.x) * (t.c.z - t.a.z) - (t.c.x - t.a.x) * (t.b.z - t.a.z);
            if (std::fabs(d) < 1e-9f) continue;
            const float u = ((x - t.a.x) * (t.c.z - t.a.z) - (t.c.x - t.a.x) * (z - t.a.z)) / d;
            const float v = ((t.b.x - t.a.x) * (z - t.a.z) - (x - t.a.x) * (t.b.z - t.a.z)) / d;
            constexpr float e = -1e-4f;
            if (u < e || v < e || u + v > 1 - e) continue;
            out.push_back({t.a.y + u * (t.b.y - t.a.y) + v * (t.c.y - t.a.y), t.chunk, t.color});
        }
        std::sort(out.begin(), out.end(),
                  [](const Hit& a, const Hit& b) { return a.height < b.height; });
        return out;
    }

private:
    struct Tri {
        Vector3 a, b, c;
        int chunk;
        hv::Color32 color;
    };
    static int cell(float v) { return static_cast<int>(std::floor(v / 8)); }
    static long key(int x, int z) { return static_cast<long>(x) * 100000 + z; }
    std::vector<Tri> tris_;
    std::map<long, std::vector<size_t>> cells_;
};

/// The asphalt the wheels touch (the near level's own surface) and the far level's surfaces.
const Surfaces& nearAsphalt() {
    static const Surfaces s = [] {
        Surfaces out;
        for (const RoadChunkMesh& c : worldtest::roadMeshes().chunks)
            out.add(c.chunk, c.collision->vertices, c.collision->indices);
        return out;
    }();
    return s;
}
/// What one level draws of every chunk.
Surfaces drawnSurfaces(bool far) {
    Surfaces out;
    for (const RoadChunkMesh& c : worldtest::roadMeshes().chunks) {
        const hv::Mesh& m = far ? *c.far : *c.render;
        out.add(c.chunk, m.vertices(), m.triangles(), &m.colors());
    }
    return out;
}
const Surfaces& nearLevel() {
    static const Surfaces s = drawnSurfaces(false);
    return s;
}
const Surfaces& farLevel() {
    static const Surfaces s = drawnSurfaces(true);
    return s;
}

/// Grass or paint, not the road's own surface.
bool isVergeOrLine(hv::Color32 c) {
    namespace p = content::art::palette;
    for (hv::Color k : {p::kVerge, p::kLineWhite, p::kLineYellow}) {
        const hv::Color32 v = hv::Color32::fromColor(k);
        if (c.r == v.r && c.g == v.g && c.b == v.b) return true;
    }
    return false;
}

/// Compares what is drawn at (x, z) where the wheels find asphalt: each level has a surface
/// there that is neither grass nor paint, in the same chunk, the near one at the road's height and
/// the far one within a hair of it. Returns false (with the reason) where it fails.
::testing::AssertionResult sameRoadAt(float x, float z) {
    const auto road = nearAsphalt().over(x, z);
    if (road.empty()) return ::testing::AssertionSuccess();  // not asphalt here
    struct Level {
        const char* name;
        const Surfaces& surfaces;
        float tolerance;
    };
    for (const Level& l :
         {Level{"near", nearLevel(), 1e-3f}, Level{"far", farLevel(), kFarRoadHeight + 0.01f}}) {
        const auto drawn = l.surfaces.over(x, z);
        const auto f = std::find_if(drawn.begin(), drawn.end(),
                                    [](const Surfaces::Hit& h) { return !isVergeOrLine(h.color); });
        if (f == drawn.end())
            return ::testing::AssertionFailure()
                   << "no " << l.name << " asphalt at " << x << "," << z;
        const float rise = f->height - road.front().height;
        if (std::fabs(rise) > l.tolerance)
            return ::testing::AssertionFailure()
                   << l.name << " asphalt " << rise << " off the road at " << x << "," << z;
        if (f->chunk != road.front().chunk)
            return ::testing::AssertionFailure()
                   << l.name << " asphalt in chunk " << f->chunk << ", the road's in "
                   << road.front().chunk << " at " << x << "," << z;
    }
    return ::testing::AssertionSuccess();
}

TEST(RoadLevels, BothLevelsCoverEveryRoadKindAtTheRoadsHeight) {
    // Along every edge's centre line and near both asphalt edges, each kind of road in turn
    // (the runway and the taxiways apart).
    const RoadGraph& g = model().roads();
    struct Case {
        const char* name;
        RoadKind kind;
        bool wide;  // the runway among the taxiways
        int minSamples;
    };
    const Case cases[] = {
        {"country", RoadKind::Country, false, 2000}, {"ring", RoadKind::Ring, false, 500},
        {"highway", RoadKind::Highway, false, 300},  {"street", RoadKind::Street, false, 300},
        {"taxiway", RoadKind::Taxiway, false, 100},  {"runway", RoadKind::Taxiway, true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int samples = 0;
        for (const RoadEdge& e : g.edges()) {
            if (e.kind != c.kind || (e.halfWidth() > 10) != c.wide) continue;
            for (float d = 0.71f; d < e.length(); d += 1.9f) {
                const Vector3 p = g.pointAt(static_cast<int>(&e - g.edges().data()), d);
                const Vector3 r = rightOf(g.tangentAt(static_cast<int>(&e - g.edges().data()), d));
                for (float o : {0.0f, -0.8f, 0.8f}) {
                    const Vector3 q = p + r * (o * e.halfWidth());
                    if (nearAsphalt().over(q.x, q.z).empty()) continue;
                    ++samples;
                    EXPECT_TRUE(sameRoadAt(q.x, q.z)) << e.name << " at " << d;
                }
            }
        }
        EXPECT_GE(samples, c.minSamples);
    }
}

TEST(RoadLevels, BothLevelsCoverEveryJunction) {
    const RoadGraph& g = model().roads();
    int junctions = 0, samples = 0;
    for (size_t i = 0; i < g.nodes().size(); ++i) {
        if (g.nodes()[i].edges.size() < 3) continue;
        const JunctionShape j = junctionShape(g, static_cast<int>(i));
        SCOPED_TRACE(g.nodes()[i].name);
        ++junctions;
        float reach = 0;
        for (const JunctionArm& a : j.arms)
            reach = std::max(reach, a.cut + 3);
        // Off the centre, so that no point falls on an edge two triangles share.
        for (float dx = 0.37f - reach; dx <= reach; dx += 1.3f)
            for (float dz = 0.61f - reach; dz <= reach; dz += 1.3f) {
                const float x = j.centre.x + dx, z = j.centre.z + dz;
                if (nearAsphalt().over(x, z).empty()) continue;
                ++samples;
                EXPECT_TRUE(sameRoadAt(x, z));
            }
    }
    EXPECT_GE(junctions, 10);
    EXPECT_GE(samples, 100 * junctions);
}

TEST(RoadLevels, TheFarLevelsHaveFarFewerVerticesAndTriangles) {
    struct Pair {
        const hv::Mesh* near;
        const hv::Mesh* far;
    };
    std::vector<Pair> chunks, bridges;
    for (const RoadChunkMesh& c : worldtest::roadMeshes().chunks)
        chunks.push_back({c.render.get(), c.far.get()});
    for (const BridgeGeometry& b : worldtest::roadMeshes().bridges)
        bridges.push_back({b.mesh.get(), b.far.get()});
    struct Case {
        const char* name;
        const std::vector<Pair>& pieces;
        size_t vertexShare, triangleShare;  // the far level holds at most 1/n of the near's
        float nearVerticesPerTriangle;      // at most, at the near level
    };
    // The near road's quads share their corners along the road (two vertices a triangle
    // when each quad stands apart); the bridge's faces stand apart.
    const Case cases[] = {{"road chunks", chunks, 4, 2, 1.4f}, {"bridges", bridges, 2, 2, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.pieces.empty());
        size_t nearVertices = 0, nearTriangles = 0, farVertices = 0, farTriangles = 0;
        for (const Pair& p : c.pieces) {
            ASSERT_NE(p.far, nullptr);
            // The two levels hand over by the same box.
            EXPECT_EQ(p.far->bounds().min(), p.near->bounds().min()) << p.near->name;
            EXPECT_EQ(p.far->bounds().max(), p.near->bounds().max()) << p.near->name;
            EXPECT_LE(p.far->vertexCount(), p.near->vertexCount()) << p.near->name;
            nearVertices += p.near->vertexCount();
            farVertices += p.far->vertexCount();
            nearTriangles += p.near->indexCount() / 3;
            farTriangles += p.far->indexCount() / 3;
        }
        EXPECT_GT(farTriangles, 0u);
        EXPECT_LE(static_cast<float>(nearVertices),
                  c.nearVerticesPerTriangle * static_cast<float>(nearTriangles));
        EXPECT_LE(farVertices * c.vertexShare, nearVertices)
            << farVertices << " of " << nearVertices;
        EXPECT_LE(farTriangles * c.triangleShare, nearTriangles)
            << farTriangles << " of " << nearTriangles;
    }
}

class RoadLevelsInScene : public worldtest::SceneSuite {};

// From anywhere over the world, at every quality, each road chunk and bridge shows exactly one
// of its two levels: none would leave a hole in the road, both would draw it twice.
TEST_F(RoadLevelsInScene, EveryPieceShowsExactlyOneLevelFromAnyEyeAtAnyQuality) {
    hv::RenderSystem& rs = hv::renderSystem();
    const float keptBias = rs.quality().lodBias;
    struct Levels {
        hv::GameObject* piece;
        hv::MeshRenderer* near;
        hv::MeshRenderer* far;
    };
    std::vector<Levels> pieces;
    size_t bridges = 0;
    for (const auto& o : engine().world().objects()) {
        const bool chunk = o->name.rfind("RoadChunk_", 0) == 0, bridge = o->name == "Bridge";
        if (!chunk && !bridge) continue;
        bridges += bridge;
        hv::GameObject* far = nullptr;
        for (size_t k = 0; k < o->transform().childCount(); ++k) {
            hv::GameObject& c = o->transform().child(k).gameObject();
            if (c.name == (chunk ? "RoadChunkFar" : "BridgeFar")) far = &c;
        }
        ASSERT_NE(far, nullptr) << o->name;
        pieces.push_back(
            {o.get(), o->getComponent<hv::MeshRenderer>(), far->getComponent<hv::MeshRenderer>()});
        ASSERT_NE(pieces.back().near, nullptr);
        ASSERT_NE(pieces.back().far, nullptr);
    }
    ASSERT_EQ(pieces.size() - bridges, worldtest::roadMeshes().chunks.size());
    ASSERT_EQ(bridges, worldtest::roadMeshes().bridges.size());
    // The spawn, the hilltop, the village, the airfield, high over the middle, over the bridge,
    // and eyes about one switch distance from the village's crossing.
    const Vector3 eyes[] = {{267, 42, 1193}, {-1080, 120, 640}, {155, 30, 250},
                            {963, 20, 200},  {0, 400, 0},       {-600, 40, 300},
                            {200, 10, 420},  {350, 10, 270},    {200, 60, 120}};
    const hv::RenderSettings& fog = rs.settings();
    int checked = 0, far = 0;
    for (float bias : {0.3f, 0.4f, 1.0f, 2.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : eyes)
            for (const Levels& l : pieces) {
                const bool nearShown = rs.inDrawRange(*l.near, l.near->bounds(), eye);
                const bool farShown = rs.inDrawRange(*l.far, l.far->bounds(), eye);
                far += farShown;
                // Past the fog's end neither is drawn where the fog hides them; else exactly one.
                const bool fogged =
                    l.near->cullInFog && fog.fog && fog.fogMode == hv::FogMode::Linear &&
                    l.near->bounds().sqrDistance(eye) >= fog.fogEndDistance * fog.fogEndDistance;
                EXPECT_EQ(nearShown + farShown, fogged ? 0 : 1)
                    << l.piece->name << " from " << eye.x << "," << eye.z << " at bias " << bias;
                ++checked;
            }
    }
    rs.quality().lodBias = keptBias;
    EXPECT_EQ(checked, 4 * 9 * static_cast<int>(pieces.size()));
    EXPECT_GT(far, checked / 4);  // most pieces lie beyond the switch from most eyes
}

}  // namespace
