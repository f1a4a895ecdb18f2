#include "content/world/RoadMesher.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/art/Palette.h"
#include "content/world/ChunkBatch.h"
#include "content/world/JunctionShape.h"
#include "content/world/SharedVertexBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::world {

namespace p = art::palette;
using hv::Vector3;

namespace {

constexpr float kVergeWidth = 1.2f;
constexpr float kPadMargin = 1.5f;
constexpr float kVergeDrop = 0.02f;
// Spacing of the samples of the markings painted across a junction.
constexpr float kThroughStep = 2.0f;
// The far level: its longest straight span, the narrowest marking it keeps, and the size of
// its asphalt grain's tiles on the ground (seen from afar the grain is only its mean shade).
constexpr float kFarMaxSpan = 64.0f;
constexpr float kFarMarkingWidth = 0.5f;
constexpr float kFarGrainTile = 8.0f;
// A bridge's slab: its depth under the deck, its kerbs' width and height, its bollards' size.
constexpr float kBridgeSlab = 1.4f;
constexpr float kBridgeKerbWidth = 0.4f;
constexpr float kBridgeKerbHeight = 0.3f;
constexpr Vector3 kBollard{0.2f, 0.9f, 0.2f};
// Far markings lie above the far asphalt wherever its spans stray.
constexpr float kFarMarkLift = kFarRoadHeight;
static_assert(kFarRoadHeight < TerrainData::kBelowRoad / 2);

/// A point of a road's centre line with the right-hand direction there.
struct RoadSample {
    float along = 0;
    Vector3 point;
    Vector3 right;
};

/// One painted line of a road kind: offset from the centre, width, dashed or solid.
struct Marking {
    float offset = 0;
    float width = 0.15f;
    bool dashed = false;
    hv::Color color = p::kLineWhite;
    bool edgeLine = false;  ///< an outer line along the asphalt's edge
};

/// The lines a road of this kind carries.
std::vector<Marking> markingsOf(const RoadEdge& e) {
    const float lw = e.laneWidth;
    const float edge = e.halfWidth() - e.shoulder - 0.1f;
    switch (e.kind) {
        case RoadKind::Highway:
            return {{0.2f, 0.15f, false, p::kLineYellow},
                    {-0.2f, 0.15f, false, p::kLineYellow},
                    {lw, 0.15f, true, p::kLineWhite},
                    {-lw, 0.15f, true, p::kLineWhite},
                    {edge, 0.2f, false, p::kLineWhite, true},
                    {-edge, 0.2f, false, p::kLineWhite, true}};
        case RoadKind::Country:
        case RoadKind::Ring:
            return {{0, 0.15f, true, p::kLineWhite},
                    {edge, 0.15f, false, p::kLineWhite, true},
                    {-edge, 0.15f, false, p::kLineWhite, true}};
        case RoadKind::Street:
            return {{0, 0.12f, true, p::kLineWhite}};
        case RoadKind::Taxiway:
            if (e.halfWidth() > 10)  // the runway
                return {{0, 0.9f, true, p::kLineWhite},
                        {edge, 0.6f, false, p::kLineWhite, true},
                        {-edge, 0.6f, false, p::kLineWhite, true}};
            return {{0, 0.3f, false, p::kLineYellow}};
    }
    return {};
}

/// The asphalt's colour at a point: a faint mottling that runs on across every piece, so strips
/// and junctions meet without a seam.
hv::Color asphaltAt(hv::Color base, const Vector3& at) {
    return art::shade(base, 0.96f + 0.04f * valueNoise(at.x / 7, at.z / 7));
}

struct ChunkParts {
    hv::MeshBuilder render;
    hv::CollisionMesh collision;
    SharedVertexBuilder far;
};

/// A corner of the far level: where it is, its normal and colour.
struct FarCorner {
    Vector3 at;
    Vector3 normal;
    hv::Color color;
};

/// The normal of a triangle, turned to face up.
Vector3 upNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n = Vector3::cross(b - a, c - a);
    if (n.y < 0) n = -n;
    return n.sqrMagnitude() < 1e-12f ? Vector3{0, 1, 0} : n.normalized();
}

/// True when the straight span from sample a to sample b keeps to the samples between them,
/// along the centre line and along both outer edges (`reach` either side of it).
bool spanFits(const std::vector<RoadSample>& s, size_t a, size_t b, float reach) {
    if (s[b].along - s[a].along > kFarMaxSpan) return false;
    for (float side : {-reach, 0.0f, reach}) {
        const Vector3 p0 = s[a].point + s[a].right * side, p1 = s[b].point + s[b].right * side;
        const Vec2 f0 = flat(p0), d = flat(p1) - f0;
        const float len2 = d.x * d.x + d.y * d.y;
        for (size_t k = a + 1; k < b; ++k) {
            const Vector3 q = s[k].point + s[k].right * side;
            const Vec2 fq = flat(q);
            const float t =
                len2 > 0 ? std::clamp(((fq.x - f0.x) * d.x + (fq.y - f0.y) * d.y) / len2, 0.f, 1.f)
                         : 0.f;
            const float ex = f0.x + d.x * t - fq.x, ez = f0.y + d.y * t - fq.y;
            if (ex * ex + ez * ez > kFarRoadAcross * kFarRoadAcross) return false;
            if (std::fabs(p0.y + (p1.y - p0.y) * t - q.y) > kFarRoadHeight) return false;
        }
    }
    return true;
}

/// The samples the far level keeps: the first, the last, and the ends of straight spans as
/// long as keep close to the road (`reach` either side of its centre line); a span runs on
/// from sample a to sample b only while `joins(a, b)`.
template <class Joins>
std::vector<size_t> farSpans(const std::vector<RoadSample>& s, float reach, Joins joins) {
    std::vector<size_t> keep{0};
    while (keep.back() + 1 < s.size()) {
        const size_t a = keep.back();
        size_t b = a + 1;
        while (b + 1 < s.size() && joins(a, b) && spanFits(s, a, b + 1, reach))
            ++b;
        keep.push_back(b);
    }
    return keep;
}

class Mesher {
public:
    explicit Mesher(const WorldModel& w) : world_(w), roads_(w.roads()) {}

    RoadMeshes run() {
        for (size_t i = 0; i < roads_.nodes().size(); ++i) {
            JunctionShape j = junctionShape(roads_, static_cast<int>(i));
            if (!j.arms.empty()) junctions_.emplace(static_cast<int>(i), std::move(j));
        }
        for (size_t i = 0; i < roads_.edges().size(); ++i)
            edge(static_cast<int>(i));
        for (const auto& [node, shape] : junctions_)
            junction(shape);
        RoadMeshes out;
        for (auto& [chunk, parts] : chunks_) {
            auto collision = std::make_shared<hv::CollisionMesh>(std::move(parts.collision));
            const std::string name = "Road_" + std::to_string(ChunkGrid::cx(chunk)) + "_" +
                                     std::to_string(ChunkGrid::cz(chunk));
            std::shared_ptr<hv::Mesh> render = parts.render.build(name);
            std::shared_ptr<hv::Mesh> far = parts.far.build(name + "_Far");
            far->setBounds(render->bounds());
            out.chunks.push_back({chunk, std::move(render), std::move(collision), std::move(far)});
        }
        out.bridges = std::move(bridges_);
        return out;
    }

private:
    static int chunkAt(const Vector3& p) { return ChunkGrid::chunkOf(p.x, p.z); }

    /// A flat polygon (corners in order around it, three or four) drawn facing up; asphalt
    /// (`grain`) takes its mottled colour per corner; also solid when asked. It belongs to the
    /// chunk that holds its middle unless told which.
    void face(std::initializer_list<Vector3> corners, hv::Color color, bool solid,
              bool grain = false, int chunk = -1) {
        Vector3 c[4];
        size_t n = 0;
        for (const Vector3& v : corners)
            c[n++] = v;
        ChunkParts& cp = chunks_[chunk >= 0 ? chunk : chunkAt((c[0] + c[n / 2]) * 0.5f)];
        // Corners run clockwise seen from above when cross(b - a, c - a) points up.
        Vector3 normal = Vector3::cross(c[1] - c[0], c[2] - c[0]);
        if (normal.y < 0) {
            std::reverse(c + 1, c + n);
            normal = -normal;
        }
        if (normal.sqrMagnitude() < 1e-12f) return;
        normal = normal.normalized();
        static constexpr hv::Vector2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        uint32_t idx[4];
        for (size_t i = 0; i < n; ++i) {
            cp.render.setColor(grain ? asphaltAt(color, c[i]) : color);
            idx[i] = cp.render.addVertex(c[i], normal, kUv[i]);
        }
        for (size_t i = 1; i + 1 < n; ++i)
            cp.render.addTriangle(idx[0], idx[i], idx[i + 1]);
        if (solid) solidFace(cp.collision, c, n);
    }

    /// What the wheels touch of a face whose corners `c` run clockwise seen from above.
    static void solidFace(hv::CollisionMesh& m, const Vector3* c, size_t n) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), c, c + n);
        for (uint32_t i = 1; i + 1 < n; ++i)
            m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    }

    /// The quads `face` would draw along an edge's samples between offsets `lo` and `hi` from
    /// its centre line (the step from sample i to i + 1 where `drawn(i)`, into chunk
    /// `chunkOf(i)`), and the asphalt's solid faces when `solid`. Neighbouring quads of one
    /// chunk share their corners where their faces turn by less than a quarter of a degree:
    /// the texture runs on across them (it repeats at every step, as each quad's own did) and
    /// the shared normal is halfway between the two faces'.
    template <class Drawn, class ChunkOf>
    void strip(const std::vector<RoadSample>& s, float lo, float hi, const Vector3& lift,
               hv::Color color, bool grain, bool solid, Drawn drawn, ChunkOf chunkOf) {
        constexpr float kShareCos = 0.99999f;
        struct Step {
            bool drawn = false, flipped = false;
            int chunk = 0;
            Vector3 normal;
        };
        const size_t steps = s.size() - 1;
        std::vector<Step> st(steps);
        auto corners = [&](size_t i, Vector3* c) {
            c[0] = s[i].point + s[i].right * lo + lift;
            c[1] = s[i + 1].point + s[i + 1].right * lo + lift;
            c[2] = s[i + 1].point + s[i + 1].right * hi + lift;
            c[3] = s[i].point + s[i].right * hi + lift;
        };
        for (size_t i = 0; i < steps; ++i) {
            if (!drawn(i)) continue;
            Vector3 c[4];
            corners(i, c);
            Vector3 n = Vector3::cross(c[1] - c[0], c[2] - c[0]);
            Step& t = st[i];
            t.flipped = n.y < 0;
            if (t.flipped) n = -n;
            if (n.sqrMagnitude() < 1e-12f) continue;  // as face() leaves it out
            t.drawn = true;
            t.chunk = chunkOf(i);
            t.normal = n.normalized();
        }
        auto shares = [&](size_t i) {  // step i with step i + 1
            return i + 1 < steps && st[i].drawn && st[i + 1].drawn &&
                   st[i].chunk == st[i + 1].chunk && st[i].flipped == st[i + 1].flipped &&
                   Vector3::dot(st[i].normal, st[i + 1].normal) >= kShareCos;
        };
        uint32_t carried[2] = {0, 0};  // the corners at the start of this step, when shared
        for (size_t i = 0; i < steps; ++i) {
            const Step& t = st[i];
            if (!t.drawn) continue;
            Vector3 c[4];
            corners(i, c);
            hv::MeshBuilder& mb = chunks_[t.chunk].render;
            const bool fromShared = i > 0 && shares(i - 1), toShared = shares(i);
            const Vector3 endNormal =
                toShared ? (t.normal + st[i + 1].normal).normalized() : t.normal;
            // The texture's along-road coordinate counts the steps; u runs across, v along,
            // or the other way round on a flipped face, as face() lays them.
            const float v0 = static_cast<float>(i), v1 = v0 + 1;
            auto uv = [&](float across, float along) {
                return t.flipped ? hv::Vector2{along, across} : hv::Vector2{across, along};
            };
            auto vertex = [&](const Vector3& at, const Vector3& n, hv::Vector2 tex) {
                mb.setColor(grain ? asphaltAt(color, at) : color);
                return mb.addVertex(at, n, tex);
            };
            uint32_t a0, a1;  // the step's start corners: at lo, at hi
            if (fromShared) {
                a0 = carried[0];
                a1 = carried[1];
            } else {
                a0 = vertex(c[0], t.normal, uv(0, v0));
                a1 = vertex(c[3], t.normal, uv(1, v0));
            }
            const uint32_t b0 = vertex(c[1], endNormal, uv(0, v1));
            const uint32_t b1 = vertex(c[2], endNormal, uv(1, v1));
            carried[0] = b0;
            carried[1] = b1;
            // The same two triangles as face() makes of the corners in its order.
            if (t.flipped) {
                mb.addTriangle(a0, a1, b1);
                mb.addTriangle(a0, b1, b0);
            } else {
                mb.addTriangle(a0, b0, b1);
                mb.addTriangle(a0, b1, a1);
            }
            if (!solid) continue;
            if (t.flipped) std::reverse(c + 1, c + 4);
            solidFace(chunks_[t.chunk].collision, c, 4);
        }
    }
    void quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              hv::Color color, bool solid, int chunk = -1) {
        face({a, b, c, d}, color, solid, false, chunk);
    }

    /// A triangle of the far level, `lift` above its corners, facing up.
    void farTriangle(int chunk, const FarCorner& a, const FarCorner& b, const FarCorner& c,
                     float lift = 0) {
        SharedVertexBuilder& f = chunks_[chunk].far;
        auto v = [&](const FarCorner& k) {
            const Vector3 at = k.at + Vector3{0, lift, 0};
            return f.vertex(at, k.normal, {at.x / kFarGrainTile, at.z / kFarGrainTile}, k.color);
        };
        f.upTriangle(v(a), v(b), v(c));
    }

    /// A flat quad of the far level in one colour, in the chunk `quad` would give it.
    void farQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 hv::Color color, float lift = 0, int chunk = -1) {
        const Vector3 n = upNormal(a, b, c);
        const int at = chunk >= 0 ? chunk : chunkAt((a + c) * 0.5f);
        farTriangle(at, {a, n, color}, {b, n, color}, {c, n, color}, lift);
        farTriangle(at, {a, n, color}, {c, n, color}, {d, n, color}, lift);
    }

    /// A quad drawn at both levels.
    void bothQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                  hv::Color color, float farLift = 0, int chunk = -1) {
        quad(a, b, c, d, color, false, chunk);
        farQuad(a, b, c, d, color, farLift, chunk);
    }

    const JunctionArm* armAt(int node, int edgeId) const {
        const auto it = junctions_.find(node);
        if (it == junctions_.end()) return nullptr;
        for (const JunctionArm& a : it->second.arms)
            if (a.edge == edgeId) return &a;
        return nullptr;
    }

    /// How much of the edge's end at `node` belongs to the junction there.
    float junctionCut(int node, int edgeId) const {
        const JunctionArm* a = armAt(node, edgeId);
        return a ? a->cut : 0;
    }

    /// How far from `node` the edge's markings stop short of its own strip's end.
    float nodeSkip(int node, int edgeId) const {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(node)];
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(edgeId)];
        if (n.edges.size() == 2) {
            const RoadEdge& o =
                roads_.edges()[static_cast<size_t>(n.edges[0] == edgeId ? n.edges[1] : n.edges[0])];
            if (o.kind != e.kind ||
                o.lanesForward + o.lanesBackward != e.lanesForward + e.lanesBackward)
                return std::max(o.halfWidth(), e.halfWidth()) + 1;
        }
        return 0;
    }

    /// Radius of the signalled crossing's painted area (zebras and stop lines stand beyond it).
    float padRadius(int node) const {
        float r = 0;
        for (int e : roads_.nodes()[static_cast<size_t>(node)].edges)
            r = std::max(r, roads_.edges()[static_cast<size_t>(e)].halfWidth());
        return r + kPadMargin;
    }

    /// The edge's centre line between the mouths of the junctions at its ends.
    std::vector<RoadSample> samples(int id) const {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const float start = junctionCut(e.from, id);
        const float end = e.length() - junctionCut(e.to, id);
        std::vector<RoadSample> out;
        auto add = [&](float along, const Vector3& point) {
            out.push_back({along, point, rightOf(roads_.tangentAt(id, along))});
        };
        if (start > 0) add(start, roads_.pointAt(id, start));
        for (size_t i = 0; i < e.points.size(); ++i)
            if (e.along[i] >= start + 0.05f && e.along[i] <= end - 0.05f)
                add(e.along[i], e.points[i]);
            else if ((start == 0 && i == 0) || (end == e.length() && i + 1 == e.points.size()))
                add(e.along[i], e.points[i]);
        if (end < e.length()) add(end, roads_.pointAt(id, end));
        return out;
    }

    void edge(int id) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const size_t n = e.points.size();
        if (n < 2) return;
        std::vector<Vector3> right(n);
        for (size_t i = 0; i < n; ++i)
            right[i] = rightOf(roads_.tangentAt(id, e.along[i]));
        const std::vector<RoadSample> s = samples(id);
        const float hw = e.halfWidth();
        const hv::Color asphalt = e.kind == RoadKind::Taxiway ? p::kConcrete : p::kAsphalt;
        // Each step's verges go with its asphalt into one chunk, so that the far level (which
        // draws whole steps) covers the same ground as the near one chunk by chunk.
        std::vector<int> chunkOf(s.size() - 1);
        std::vector<char> bridged(s.size() - 1);
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const RoadSample &a = s[i], &b = s[i + 1];
            chunkOf[i] = chunkAt((a.point - a.right * hw + b.point + b.right * hw) * 0.5f);
            bridged[i] = e.onBridge(0.5f * (a.along + b.along));
        }
        auto always = [](size_t) { return true; };
        auto offBridge = [&](size_t i) { return !bridged[i]; };
        auto stepChunk = [&](size_t i) { return chunkOf[i]; };
        strip(s, -hw, hw, {}, asphalt, true, true, always, stepChunk);
        const Vector3 dn{0, -kVergeDrop, 0};
        const float vw = hw + kVergeWidth;
        strip(s, -vw, -hw, dn, p::kVerge, false, false, offBridge, stepChunk);
        strip(s, hw, vw, dn, p::kVerge, false, false, offBridge, stepChunk);
        farStrip(e, s, chunkOf, bridged, asphalt);
        const float s0 = nodeSkip(e.from, id), s1 = nodeSkip(e.to, id);
        for (const Marking& m : markingsOf(e))
            line(s, m, s[0].along + s0, s.back().along - s1, m.width >= kFarMarkingWidth);
        if (e.kind == RoadKind::Taxiway && e.halfWidth() > 10) thresholds(id, right);
        for (const BridgeSpan& span : e.bridges)
            bridge(id, span, right);
    }

    /// The asphalt and verges of an edge at the far level: straight spans over as many of the
    /// near level's steps as keep close to the road, each span within one chunk and wholly on
    /// or off a bridge; the spans' ends are samples of the near level, so the mouths of the
    /// junctions and the neighbouring chunks meet them where they meet the near level.
    void farStrip(const RoadEdge& e, const std::vector<RoadSample>& s,
                  const std::vector<int>& chunkOf, const std::vector<char>& bridged,
                  hv::Color asphalt) {
        const float hw = e.halfWidth(), vw = hw + kVergeWidth;
        const std::vector<size_t> keep = farSpans(s, vw, [&](size_t a, size_t b) {
            return chunkOf[b] == chunkOf[a] && bridged[b] == bridged[a];
        });
        // A normal per kept sample, square to the road there, shared by the spans either side.
        std::vector<Vector3> normal(keep.size());
        for (size_t k = 0; k < keep.size(); ++k) {
            const RoadSample& here = s[keep[k]];
            const Vector3 along =
                s[keep[std::min(k + 1, keep.size() - 1)]].point - s[keep[k > 0 ? k - 1 : 0]].point;
            normal[k] = upNormal(here.point, here.point + along, here.point + here.right);
        }
        const Vector3 dn{0, -kVergeDrop, 0};
        for (size_t k = 0; k + 1 < keep.size(); ++k) {
            const RoadSample &a = s[keep[k]], &b = s[keep[k + 1]];
            const Vector3 na = normal[k], nb = normal[k + 1];
            const int chunk = chunkOf[keep[k]];
            auto road = [&](const Vector3& at, const Vector3& n) {
                return FarCorner{at, n, asphaltAt(asphalt, at)};
            };
            const FarCorner al = road(a.point - a.right * hw, na),
                            ar = road(a.point + a.right * hw, na),
                            bl = road(b.point - b.right * hw, nb),
                            br = road(b.point + b.right * hw, nb);
            farTriangle(chunk, al, bl, br);
            farTriangle(chunk, al, br, ar);
            if (bridged[keep[k]]) continue;
            for (float side : {-1.0f, 1.0f}) {
                const FarCorner ai{a.point + a.right * (side * hw) + dn, na, p::kVerge},
                    ao{a.point + a.right * (side * vw) + dn, na, p::kVerge},
                    bi{b.point + b.right * (side * hw) + dn, nb, p::kVerge},
                    bo{b.point + b.right * (side * vw) + dn, nb, p::kVerge};
                farTriangle(chunk, ai, bi, bo);
                farTriangle(chunk, ai, bo, ao);
            }
        }
    }

    /// One painted line along samples, solid or dashed every 4 units, between two distances;
    /// also at the far level when asked.
    void line(const std::vector<RoadSample>& s, const Marking& m, float from, float to,
              bool far = false) {
        const Vector3 up{0, kMarkingLift, 0};
        const float o0 = m.offset - m.width / 2, o1 = m.offset + m.width / 2;
        auto drawn = [&](size_t i) {
            const float mid = 0.5f * (s[i].along + s[i + 1].along);
            if (mid < from || mid > to) return false;
            return !m.dashed || static_cast<int>(std::floor(mid / 4.0f)) % 2 != 1;
        };
        auto chunkOf = [&](size_t i) {
            return chunkAt(
                (s[i].point + s[i].right * o0 + s[i + 1].point + s[i + 1].right * o1 + up * 2) *
                0.5f);
        };
        strip(s, o0, o1, up, m.color, false, false, drawn, chunkOf);
        if (!far) return;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            if (!drawn(i)) continue;
            const Vector3 a = s[i].point + up, b = s[i + 1].point + up;
            farQuad(a + s[i].right * o0, b + s[i + 1].right * o0, b + s[i + 1].right * o1,
                    a + s[i].right * o1, m.color, kFarMarkLift);
        }
    }

    /// Piano keys across the runway's far end.
    void thresholds(int id, const std::vector<Vector3>& right) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const RoadNode& to = roads_.nodes()[static_cast<size_t>(e.to)];
        const RoadNode& from = roads_.nodes()[static_cast<size_t>(e.from)];
        const bool atEnd = to.edges.size() == 1, atStart = from.edges.size() == 1;
        for (size_t i = 0; i + 1 < e.points.size(); ++i) {
            const float mid = 0.5f * (e.along[i] + e.along[i + 1]);
            const bool key = (atStart && mid > 6 && mid < 26) ||
                             (atEnd && mid > e.length() - 26 && mid < e.length() - 6);
            if (!key) continue;
            const Vector3 up{0, kMarkingLift, 0};
            for (int k = -5; k <= 5; ++k) {
                if (k == 0) continue;
                const float o = static_cast<float>(k) * 2.0f;
                const Vector3 a = e.points[i] + up, b = e.points[i + 1] + up;
                bothQuad(a + right[i] * (o - 0.6f), b + right[i + 1] * (o - 0.6f),
                         b + right[i + 1] * (o + 0.6f), a + right[i] * (o + 0.6f), p::kLineWhite,
                         kFarMarkLift);
            }
        }
    }

    /// Centre of an arm's mouth.
    Vector3 mouthCentre(const JunctionArm& a) const {
        return roads_.pointAt(a.edge, a.mouthAlong(roads_.edges()[static_cast<size_t>(a.edge)]));
    }

    void junction(const JunctionShape& j) {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(j.node)];
        // Concrete where only airfield surfaces meet.
        bool airfield = true;
        for (int e : n.edges)
            airfield &= roads_.edges()[static_cast<size_t>(e)].kind == RoadKind::Taxiway;
        const hv::Color colour = airfield ? p::kConcrete : p::kAsphalt;
        const size_t m = j.outline.size();
        for (size_t i = 0; i < m; ++i)
            face({j.centre, j.outline[i], j.outline[(i + 1) % m]}, colour, true, true);
        farJunction(j, colour);
        kerbVerges(j);
        if (n.trafficLights) {
            crossingMarks(j.node, padRadius(j.node));
            return;
        }
        throughMarkings(j);
        giveWayLines(j);
    }

    /// The junction's surface at the far level: the same fan of triangles in the same chunks,
    /// on shared corners with normals averaged over the triangles that meet there.
    void farJunction(const JunctionShape& j, hv::Color colour) {
        const size_t m = j.outline.size();
        std::vector<Vector3> fan(m);
        Vector3 middle{};
        for (size_t i = 0; i < m; ++i) {
            fan[i] = upNormal(j.centre, j.outline[i], j.outline[(i + 1) % m]);
            middle += fan[i];
        }
        auto corner = [&](const Vector3& at, const Vector3& n) {
            return FarCorner{at, n.normalized(), asphaltAt(colour, at)};
        };
        const FarCorner centre = corner(j.centre, middle);
        for (size_t i = 0; i < m; ++i) {
            const size_t k = (i + 1) % m;
            farTriangle(chunkAt((j.centre + j.outline[i]) * 0.5f), centre,
                        corner(j.outline[i], fan[(i + m - 1) % m] + fan[i]),
                        corner(j.outline[k], fan[i] + fan[k]));
        }
    }

    /// The grass verge around each kerb, continuing the verges of the arms on either side.
    void kerbVerges(const JunctionShape& j) {
        const size_t m = j.outline.size();
        const Vector3 dn{0, -kVergeDrop, 0};
        for (size_t i = 0; i < m; ++i) {
            const size_t k = (i + 1) % m;
            // Across a mouth the arm's own verges take over.
            if (j.mouthOf[i] >= 0 && j.mouthOf[i] == j.mouthOf[k]) continue;
            const Vector3 a = j.outline[i], b = j.outline[k];
            bothQuad(a + dn, b + dn, b + outward(j, k) * kVergeWidth + dn,
                     a + outward(j, i) * kVergeWidth + dn, p::kVerge);
        }
    }

    /// Planar outward direction of the outline at point i: across the arm at a mouth corner,
    /// square to the kerb elsewhere.
    Vector3 outward(const JunctionShape& j, size_t i) const {
        const size_t m = j.outline.size();
        if (j.mouthOf[i] >= 0) {
            const JunctionArm& a = j.arms[static_cast<size_t>(j.mouthOf[i])];
            const RoadEdge& e = roads_.edges()[static_cast<size_t>(a.edge)];
            const Vector3 r = rightOf(roads_.tangentAt(a.edge, a.mouthAlong(e)));
            return Vector3::dot(r, j.outline[i] - mouthCentre(a)) >= 0 ? r : -r;
        }
        const Vector3 d = j.outline[(i + 1) % m] - j.outline[(i + m - 1) % m];
        Vector3 o = rightOf(d);
        if (Vector3::dot(o, j.outline[i] - j.centre) < 0) o = -o;
        return o;
    }

    /// The main road's lines carried across the junction on a smooth curve between its two
    /// mouths; its edge line goes on along the side no other road joins.
    void throughMarkings(const JunctionShape& j) {
        if (j.through[0] < 0) return;
        const JunctionArm& a = j.arms[static_cast<size_t>(j.through[0])];
        const JunctionArm& b = j.arms[static_cast<size_t>(j.through[1])];
        const Vector3 p0 = mouthCentre(a), p3 = mouthCentre(b);
        const float reach = (flat(p3) - flat(p0)).magnitude() / 3;
        const Vector3 p1 = p0 - a.dir * reach, p2 = p3 - b.dir * reach;
        const int steps = std::max(2, static_cast<int>(std::ceil(3 * reach / kThroughStep)));
        std::vector<RoadSample> path;
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float u = 1 - t;
            const Vector3 pt =
                p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
            const Vector3 d =
                (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
            path.push_back({3 * reach * t, pt, rightOf(d)});
        }
        // Which side of the path the other roads join.
        float joinSide = 0;
        const Vector3 mid = path[path.size() / 2].point, midRight = path[path.size() / 2].right;
        for (size_t i = 0; i < j.arms.size(); ++i)
            if (static_cast<int>(i) != j.through[0] && static_cast<int>(i) != j.through[1])
                joinSide += Vector3::dot(mouthCentre(j.arms[i]) - mid, midRight) > 0 ? 1.f : -1.f;
        for (const Marking& m : markingsOf(roads_.edges()[static_cast<size_t>(a.edge)])) {
            if (m.edgeLine && (joinSide == 0 || (m.offset > 0) == (joinSide > 0))) continue;
            line(path, m, 0, path.back().along);
        }
    }

    /// A give-way line across the lanes that arrive at the junction on every road that meets
    /// the main one.
    void giveWayLines(const JunctionShape& j) {
        if (j.through[0] < 0) return;
        for (size_t i = 0; i < j.arms.size(); ++i) {
            if (static_cast<int>(i) == j.through[0] || static_cast<int>(i) == j.through[1])
                continue;
            const JunctionArm& a = j.arms[i];
            const RoadEdge& e = roads_.edges()[static_cast<size_t>(a.edge)];
            const float hw = e.halfWidth() - e.shoulder;
            // Arriving lanes lie left of an edge that starts here, right of one that ends here.
            const float from = a.atStart ? -hw : 0, to = a.atStart ? 0 : hw;
            const float d0 = a.mouthAlong(e) + (a.atStart ? 0.3f : -0.8f);
            const Vector3 up{0, kMarkingLift, 0};
            constexpr float kDash = 0.6f;
            for (float o = from; o + kDash <= to + 0.01f; o += 2 * kDash) {
                const Vector3 p = roads_.pointAt(a.edge, d0) + up;
                const Vector3 q = roads_.pointAt(a.edge, d0 + 0.5f) + up;
                const Vector3 r = rightOf(roads_.tangentAt(a.edge, d0));
                quad(p + r * o, q + r * o, q + r * (o + kDash), p + r * (o + kDash), p::kLineWhite,
                     false);
            }
        }
    }

    /// Zebra stripes and a stop line on every arm of a signalled crossing.
    void crossingMarks(int nodeId, float r) {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(nodeId)];
        for (int id : n.edges) {
            const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
            const bool atStart = e.from == nodeId;
            const float hw = e.halfWidth() - e.shoulder;
            auto across = [&](float dist, float depth, float from, float to, bool far) {
                const float d0 = atStart ? dist : e.length() - dist - depth;
                const Vector3 a = roads_.pointAt(id, d0) + Vector3{0, kMarkingLift, 0};
                const Vector3 b = roads_.pointAt(id, d0 + depth) + Vector3{0, kMarkingLift, 0};
                const Vector3 rt = rightOf(roads_.tangentAt(id, d0));
                quad(a + rt * from, b + rt * from, b + rt * to, a + rt * to, p::kLineWhite, false);
                if (far)
                    farQuad(a + rt * from, b + rt * from, b + rt * to, a + rt * to, p::kLineWhite,
                            kFarMarkLift);
            };
            // The zebras' stripes still show from afar; the stop line is too thin.
            for (float o = -hw + 0.3f; o + 0.5f <= hw; o += 1.0f)
                across(r + 0.5f, 3.0f, o, o + 0.5f, true);
            // Stop line across the lanes that arrive at the crossing.
            const float sign = atStart ? -1.0f : 1.0f;
            across(r + 4.5f, 0.4f, sign > 0 ? 0.0f : -hw, sign > 0 ? hw : 0.0f, false);
        }
    }

    void bridge(int id, const BridgeSpan& span, const std::vector<Vector3>& right) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        BridgeGeometry g;
        g.name = "Bridge";
        g.edge = id;
        g.start = span.start;
        g.end = span.end;
        g.center = roads_.pointAt(id, 0.5f * (span.start + span.end));
        hv::MeshBuilder mb, far;
        const float hw = e.halfWidth();
        std::vector<RoadSample> deck;
        std::vector<size_t> idx;
        for (size_t i = 0; i < e.points.size(); ++i)
            if (e.along[i] >= span.start && e.along[i] <= span.end) {
                idx.push_back(i);
                deck.push_back({e.along[i], e.points[i], right[i]});
            }
        if (idx.size() < 2) return;
        for (size_t k = 0; k + 1 < deck.size(); ++k)
            slab(mb, deck[k], deck[k + 1], hw, false);
        // From afar the slab is drawn in straight spans, each kerb's outer face one with the
        // slab's.
        const std::vector<size_t> keep =
            farSpans(deck, hw + kBridgeKerbWidth, [](size_t, size_t) { return true; });
        for (size_t k = 0; k + 1 < keep.size(); ++k)
            slab(far, deck[keep[k]], deck[keep[k + 1]], hw, true);
        // Kerb colliders every few samples, bollards and piers.
        for (size_t k = 0; k + 1 < idx.size(); k += 4) {
            const size_t i = idx[k], j = idx[std::min(k + 4, idx.size() - 1)];
            const Vector3 a = e.points[i], b = e.points[j];
            const Vector3 mid = (a + b) * 0.5f;
            const Vector3 rt = rightOf(b - a);
            const float len = (flat(b) - flat(a)).magnitude();
            for (float side : {-1.0f, 1.0f})
                g.kerbs.push_back({mid + rt * (side * (hw + 0.2f)) + Vector3{0, 0.15f, 0},
                                   {0.4f, 0.3f, len + 0.2f},
                                   yawOf(b - a)});
        }
        for (float d = span.start + 4; d < span.end; d += 8) {
            const Vector3 c = roads_.pointAt(id, d);
            const Vector3 rt = rightOf(roads_.tangentAt(id, d));
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 at = c + rt * (side * (hw + 0.2f)) + Vector3{0, 0.75f, 0};
                mb.setColor(p::kLineWhite);
                mb.addBox(at, kBollard);
                far.setColor(p::kLineWhite);
                farBollard(far, at, rt);
            }
        }
        for (float d = span.start + 30; d < span.end - 20; d += 40) {
            const Vector3 c = roads_.pointAt(id, d);
            const float ground = world_.terrain().height(c.x, c.z) - 1;
            const float top = c.y - kBridgeSlab;
            if (top - ground < 1) continue;
            const Vector3 t = roads_.tangentAt(id, d);
            const Vector3 center{c.x, (top + ground) * 0.5f, c.z};
            const Vector3 size{2.6f, top - ground, 2.0f};
            for (hv::MeshBuilder* level : {&mb, &far}) {
                level->setColor(art::shade(p::kConcrete, 0.9f));
                level->setTransform(hv::Matrix4::trs(
                    center, hv::Quaternion::euler(0, yawOf(t) + 90, 0), hv::Vector3::one()));
                level->addBox({}, {hw * 1.6f, size.y, size.z});
                level->setTransform(hv::Matrix4::identity());
            }
            g.piers.push_back({center, {hw * 1.6f, size.y, size.z}, yawOf(t) + 90});
        }
        g.mesh = mb.build("BridgeMesh");
        g.far = far.build("BridgeMeshFar");
        g.far->setBounds(g.mesh->bounds());
        bridges_.push_back(std::move(g));
    }

    /// One step of a bridge's slab from sample a to b: its outer faces and underside, and the
    /// kerbs' top, inner and outer faces; at the far level each kerb's outer face is drawn as
    /// one with the slab's below it.
    static void slab(hv::MeshBuilder& mb, const RoadSample& sa, const RoadSample& sb, float hw,
                     bool far) {
        const Vector3 a = sa.point, b = sb.point, ra = sa.right, rb = sb.right;
        const Vector3 down{0, -kBridgeSlab, 0}, lift{0, kBridgeKerbHeight, 0};
        const float outer = hw + kBridgeKerbWidth;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 o0 = a + ra * (side * outer), o1 = b + rb * (side * outer);
            const Vector3 out = ra * side;
            const Vector3 k0 = a + ra * (side * hw), k1 = b + rb * (side * hw);
            const Vector3 t0 = k0 + lift, t1 = k1 + lift;
            const Vector3 u0 = o0 + lift, u1 = o1 + lift;
            mb.setColor(p::kConcrete);
            facingQuad(mb, far ? u0 : o0, far ? u1 : o1, o1 + down, o0 + down, out);
            mb.setColor(art::shade(p::kConcrete, 1.1f));
            facingQuad(mb, t0, t1, u1, u0, {0, 1, 0});
            facingQuad(mb, k0, k1, t1, t0, -out);
            if (!far) facingQuad(mb, o0, o1, u1, u0, out);
        }
        mb.setColor(p::kConcrete);
        facingQuad(mb, a - ra * outer + down, b - rb * outer + down, b + rb * outer + down,
                   a + ra * outer + down, {0, -1, 0});
    }

    /// A quad whose front faces `toward`, its corners a, b, c, d in order around it either way.
    static void facingQuad(hv::MeshBuilder& mb, const Vector3& a, const Vector3& b,
                           const Vector3& c, const Vector3& d, const Vector3& toward) {
        if (Vector3::dot(Vector3::cross(b - a, c - a), toward) >= 0)
            mb.addQuad(a, b, c, d);
        else
            mb.addQuad(a, d, c, b);
    }

    /// A bollard as seen from afar: its top and the two sides that face across the deck.
    static void farBollard(hv::MeshBuilder& mb, const Vector3& at, const Vector3& across) {
        const Vector3 h = kBollard * 0.5f;
        // The box's pair of sides most square to the deck's crossing direction.
        const bool xSides = std::fabs(across.x) >= std::fabs(across.z);
        const Vector3 n = xSides ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        const Vector3 t = xSides ? Vector3{0, 0, h.z} : Vector3{h.x, 0, 0};
        const Vector3 up{0, h.y, 0};
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 c = at + Vector3{n.x * h.x, 0, n.z * h.z} * side;
            facingQuad(mb, c - t - up, c + t - up, c + t + up, c - t + up, n * side);
        }
        const Vector3 top = at + up, s{h.x, 0, 0}, u{0, 0, h.z};
        facingQuad(mb, top - s - u, top + s - u, top + s + u, top - s + u, {0, 1, 0});
    }

    const WorldModel& world_;
    const RoadGraph& roads_;
    std::map<int, ChunkParts> chunks_;
    std::map<int, JunctionShape> junctions_;
    std::vector<BridgeGeometry> bridges_;
};

}  // namespace

RoadMeshes buildRoadMeshes(const WorldModel& world) {
    return Mesher(world).run();
}

}  // namespace content::world
