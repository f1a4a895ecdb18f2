#include "content/world/RoadMesher.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/art/Palette.h"
#include "content/world/ChunkBatch.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::world {

namespace p = art::palette;
using hv::Vector3;

namespace {

constexpr float kVergeWidth = 1.2f;
constexpr float kPadMargin = 1.5f;

struct ChunkParts {
    hv::MeshBuilder render;
    hv::CollisionMesh collision;
};

class Mesher {
public:
    explicit Mesher(const WorldModel& w) : world_(w), roads_(w.roads()) {}

    RoadMeshes run() {
        for (size_t i = 0; i < roads_.edges().size(); ++i)
            edge(static_cast<int>(i));
        for (size_t i = 0; i < roads_.nodes().size(); ++i)
            pad(static_cast<int>(i));
        RoadMeshes out;
        for (auto& [chunk, parts] : chunks_) {
            auto collision = std::make_shared<hv::CollisionMesh>(std::move(parts.collision));
            out.chunks.push_back(
                {chunk,
                 parts.render.build("Road_" + std::to_string(ChunkGrid::cx(chunk)) + "_" +
                                    std::to_string(ChunkGrid::cz(chunk))),
                 std::move(collision)});
        }
        out.bridges = std::move(bridges_);
        return out;
    }

private:
    ChunkParts& at(const Vector3& p) { return chunks_[ChunkGrid::chunkOf(p.x, p.z)]; }

    /// A flat quad (corners in order around it) drawn facing up; also solid when asked.
    void quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              hv::Color color, bool solid) {
        ChunkParts& cp = at((a + c) * 0.5f);
        cp.render.setColor(color);
        // Corners a, b, c, d run clockwise seen from above when cross(b - a, c - a) points up.
        if (Vector3::cross(b - a, c - a).y >= 0)
            cp.render.addQuad(a, b, c, d);
        else
            cp.render.addQuad(a, d, c, b);
        if (!solid) return;
        const auto base = static_cast<uint32_t>(cp.collision.vertices.size());
        cp.collision.vertices.insert(cp.collision.vertices.end(), {a, b, c, d});
        cp.collision.indices.insert(cp.collision.indices.end(),
                                    {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    /// A flat triangle facing up, drawn and solid.
    void tri(const Vector3& a, Vector3 b, Vector3 c, hv::Color color) {
        if (Vector3::cross(b - a, c - a).y < 0) std::swap(b, c);
        ChunkParts& cp = at(a);
        cp.render.setColor(color);
        const uint32_t i0 = cp.render.addVertex(a, Vector3::up(), {0, 0});
        const uint32_t i1 = cp.render.addVertex(b, Vector3::up(), {0, 1});
        const uint32_t i2 = cp.render.addVertex(c, Vector3::up(), {1, 1});
        cp.render.addTriangle(i0, i1, i2);
        const auto base = static_cast<uint32_t>(cp.collision.vertices.size());
        cp.collision.vertices.insert(cp.collision.vertices.end(), {a, b, c});
        cp.collision.indices.insert(cp.collision.indices.end(), {base, base + 1, base + 2});
    }

    float nodeSkip(int node, int edgeId) const {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(node)];
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(edgeId)];
        if (n.edges.size() >= 3) return padRadius(node) + 0.5f;
        if (n.edges.size() == 2) {
            const RoadEdge& o =
                roads_.edges()[static_cast<size_t>(n.edges[0] == edgeId ? n.edges[1] : n.edges[0])];
            if (o.kind != e.kind ||
                o.lanesForward + o.lanesBackward != e.lanesForward + e.lanesBackward)
                return std::max(o.halfWidth(), e.halfWidth()) + 1;
        }
        return 0;
    }

    float padRadius(int node) const {
        float r = 0;
        for (int e : roads_.nodes()[static_cast<size_t>(node)].edges)
            r = std::max(r, roads_.edges()[static_cast<size_t>(e)].halfWidth());
        return r + kPadMargin;
    }

    void edge(int id) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const size_t n = e.points.size();
        if (n < 2) return;
        std::vector<Vector3> right(n);
        for (size_t i = 0; i < n; ++i)
            right[i] = rightOf(roads_.tangentAt(id, e.along[i]));
        const float hw = e.halfWidth();
        const hv::Color asphalt = e.kind == RoadKind::Taxiway ? p::kConcrete : p::kAsphalt;
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vector3 a = e.points[i], b = e.points[i + 1];
            const hv::Color shadeOf =
                art::shade(asphalt, 0.96f + 0.04f * valueNoise(a.x / 7, a.z / 7));
            quad(a - right[i] * hw, b - right[i + 1] * hw, b + right[i + 1] * hw, a + right[i] * hw,
                 shadeOf, true);
            const float mid = 0.5f * (e.along[i] + e.along[i + 1]);
            if (!e.onBridge(mid)) {
                const Vector3 dn{0, -0.02f, 0};
                const float vw = hw + kVergeWidth;
                quad(a - right[i] * vw + dn, b - right[i + 1] * vw + dn, b - right[i + 1] * hw + dn,
                     a - right[i] * hw + dn, p::kVerge, false);
                quad(a + right[i] * hw + dn, b + right[i + 1] * hw + dn, b + right[i + 1] * vw + dn,
                     a + right[i] * vw + dn, p::kVerge, false);
            }
        }
        markings(id, right);
        for (const BridgeSpan& span : e.bridges)
            bridge(id, span, right);
    }

    /// One painted line at `offset` from the centre: solid, or dashed on every other sample.
    void line(int id, const std::vector<Vector3>& right, float offset, float width, bool dashed,
              hv::Color color, float skipStart, float skipEnd) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const Vector3 up{0, kMarkingLift, 0};
        for (size_t i = 0; i + 1 < e.points.size(); ++i) {
            const float mid = 0.5f * (e.along[i] + e.along[i + 1]);
            if (mid < skipStart || mid > e.length() - skipEnd) continue;
            if (dashed && static_cast<int>(std::floor(mid / 4.0f)) % 2 == 1) continue;
            const Vector3 a = e.points[i] + up, b = e.points[i + 1] + up;
            const float o0 = offset - width / 2, o1 = offset + width / 2;
            quad(a + right[i] * o0, b + right[i + 1] * o0, b + right[i + 1] * o1, a + right[i] * o1,
                 color, false);
        }
    }

    void markings(int id, const std::vector<Vector3>& right) {
        const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
        const float s0 = nodeSkip(e.from, id), s1 = nodeSkip(e.to, id);
        const float lw = e.laneWidth;
        const float edgeLine = e.halfWidth() - e.shoulder - 0.1f;
        switch (e.kind) {
            case RoadKind::Highway:
                line(id, right, 0.2f, 0.15f, false, p::kLineYellow, s0, s1);
                line(id, right, -0.2f, 0.15f, false, p::kLineYellow, s0, s1);
                line(id, right, lw, 0.15f, true, p::kLineWhite, s0, s1);
                line(id, right, -lw, 0.15f, true, p::kLineWhite, s0, s1);
                line(id, right, edgeLine, 0.2f, false, p::kLineWhite, s0, s1);
                line(id, right, -edgeLine, 0.2f, false, p::kLineWhite, s0, s1);
                break;
            case RoadKind::Country:
            case RoadKind::Ring:
                line(id, right, 0, 0.15f, true, p::kLineWhite, s0, s1);
                line(id, right, edgeLine, 0.15f, false, p::kLineWhite, s0, s1);
                line(id, right, -edgeLine, 0.15f, false, p::kLineWhite, s0, s1);
                break;
            case RoadKind::Street:
                line(id, right, 0, 0.12f, true, p::kLineWhite, s0, s1);
                break;
            case RoadKind::Taxiway:
                if (e.halfWidth() > 10) {  // the runway
                    line(id, right, 0, 0.9f, true, p::kLineWhite, s0, s1);
                    line(id, right, edgeLine, 0.6f, false, p::kLineWhite, s0, s1);
                    line(id, right, -edgeLine, 0.6f, false, p::kLineWhite, s0, s1);
                } else {
                    line(id, right, 0, 0.3f, false, p::kLineYellow, s0, s1);
                }
                break;
        }
        if (e.kind == RoadKind::Taxiway && e.halfWidth() > 10) thresholds(id, right);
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
                quad(a + right[i] * (o - 0.6f), b + right[i + 1] * (o - 0.6f),
                     b + right[i + 1] * (o + 0.6f), a + right[i] * (o + 0.6f), p::kLineWhite,
                     false);
            }
        }
    }

    void pad(int nodeId) {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(nodeId)];
        if (n.edges.size() < 3) return;
        const float r = padRadius(nodeId);
        const int seg = 20;
        // Concrete where only airfield surfaces meet.
        bool airfield = true;
        for (int e : n.edges)
            airfield &= roads_.edges()[static_cast<size_t>(e)].kind == RoadKind::Taxiway;
        const hv::Color colour = airfield ? p::kConcrete : p::kAsphalt;
        const Vector3 c = n.position + Vector3{0, 0.004f, 0};
        for (int i = 0; i < seg; ++i) {
            const float a0 = 2 * hv::mathf::PI * static_cast<float>(i) / seg;
            const float a1 = 2 * hv::mathf::PI * static_cast<float>(i + 1) / seg;
            const Vector3 p0 = c + Vector3{r * std::sin(a0), 0, r * std::cos(a0)};
            const Vector3 p1 = c + Vector3{r * std::sin(a1), 0, r * std::cos(a1)};
            tri(c, p0, p1, colour);
        }
        if (n.trafficLights) crossingMarks(nodeId, r);
    }

    /// Zebra stripes and a stop line on every arm of a signalled crossing.
    void crossingMarks(int nodeId, float r) {
        const RoadNode& n = roads_.nodes()[static_cast<size_t>(nodeId)];
        for (int id : n.edges) {
            const RoadEdge& e = roads_.edges()[static_cast<size_t>(id)];
            const bool atStart = e.from == nodeId;
            const float hw = e.halfWidth() - e.shoulder;
            auto across = [&](float dist, float depth, float from, float to) {
                const float d0 = atStart ? dist : e.length() - dist - depth;
                const Vector3 a = roads_.pointAt(id, d0) + Vector3{0, kMarkingLift, 0};
                const Vector3 b = roads_.pointAt(id, d0 + depth) + Vector3{0, kMarkingLift, 0};
                const Vector3 rt = rightOf(roads_.tangentAt(id, d0));
                quad(a + rt * from, b + rt * from, b + rt * to, a + rt * to, p::kLineWhite, false);
            };
            for (float o = -hw + 0.3f; o + 0.5f <= hw; o += 1.0f)
                across(r + 0.5f, 3.0f, o, o + 0.5f);
            // Stop line across the lanes that arrive at the crossing.
            const float sign = atStart ? -1.0f : 1.0f;
            across(r + 4.5f, 0.4f, sign > 0 ? 0.0f : -hw, sign > 0 ? hw : 0.0f);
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
        hv::MeshBuilder mb;
        const float hw = e.halfWidth();
        const float slab = 1.4f;
        std::vector<size_t> idx;
        for (size_t i = 0; i < e.points.size(); ++i)
            if (e.along[i] >= span.start && e.along[i] <= span.end) idx.push_back(i);
        if (idx.size() < 2) return;
        for (size_t k = 0; k + 1 < idx.size(); ++k) {
            const size_t i = idx[k], j = idx[k + 1];
            const Vector3 a = e.points[i], b = e.points[j];
            const Vector3 ra = right[i], rb = right[j];
            const Vector3 down{0, -slab, 0};
            mb.setColor(p::kConcrete);
            // Outer faces and underside of the slab, then the kerbs.
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 o0 = a + ra * (side * (hw + 0.4f)),
                              o1 = b + rb * (side * (hw + 0.4f));
                const Vector3 out = ra * side;
                if (Vector3::dot(Vector3::cross(o1 - o0, o1 + down - o0), out) >= 0)
                    mb.addQuad(o0, o1, o1 + down, o0 + down);
                else
                    mb.addQuad(o0, o0 + down, o1 + down, o1);
                const Vector3 k0 = a + ra * (side * hw), k1 = b + rb * (side * hw);
                const Vector3 lift{0, 0.3f, 0};
                mb.setColor(art::shade(p::kConcrete, 1.1f));
                // Kerb top, inner face and outer face.
                const Vector3 t0 = k0 + lift, t1 = k1 + lift;
                const Vector3 u0 = o0 + lift, u1 = o1 + lift;
                if (Vector3::cross(t1 - t0, u1 - t0).y >= 0)
                    mb.addQuad(t0, t1, u1, u0);
                else
                    mb.addQuad(t0, u0, u1, t1);
                const Vector3 in = -out;
                if (Vector3::dot(Vector3::cross(k1 - k0, t1 - k0), in) >= 0)
                    mb.addQuad(k0, k1, t1, t0);
                else
                    mb.addQuad(k0, t0, t1, k1);
                if (Vector3::dot(Vector3::cross(o1 - o0, u1 - o0), out) >= 0)
                    mb.addQuad(o0, o1, u1, u0);
                else
                    mb.addQuad(o0, u0, u1, o1);
                mb.setColor(p::kConcrete);
            }
            const Vector3 l0 = a - ra * (hw + 0.4f) + down, l1 = b - rb * (hw + 0.4f) + down;
            const Vector3 r0 = a + ra * (hw + 0.4f) + down, r1 = b + rb * (hw + 0.4f) + down;
            if (Vector3::cross(l1 - l0, r1 - l0).y <= 0)
                mb.addQuad(l0, l1, r1, r0);
            else
                mb.addQuad(l0, r0, r1, l1);
        }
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
                mb.setColor(p::kLineWhite);
                mb.addBox(c + rt * (side * (hw + 0.2f)) + Vector3{0, 0.75f, 0}, {0.2f, 0.9f, 0.2f});
            }
        }
        for (float d = span.start + 30; d < span.end - 20; d += 40) {
            const Vector3 c = roads_.pointAt(id, d);
            const float ground = world_.terrain().height(c.x, c.z) - 1;
            const float top = c.y - slab;
            if (top - ground < 1) continue;
            const Vector3 t = roads_.tangentAt(id, d);
            const Vector3 center{c.x, (top + ground) * 0.5f, c.z};
            const Vector3 size{2.6f, top - ground, 2.0f};
            mb.setColor(art::shade(p::kConcrete, 0.9f));
            mb.setTransform(hv::Matrix4::trs(center, hv::Quaternion::euler(0, yawOf(t) + 90, 0),
                                             hv::Vector3::one()));
            mb.addBox({}, {hw * 1.6f, size.y, size.z});
            mb.setTransform(hv::Matrix4::identity());
            g.piers.push_back({center, {hw * 1.6f, size.y, size.z}, yawOf(t) + 90});
        }
        g.mesh = mb.build("BridgeMesh");
        bridges_.push_back(std::move(g));
    }

    const WorldModel& world_;
    const RoadGraph& roads_;
    std::map<int, ChunkParts> chunks_;
    std::vector<BridgeGeometry> bridges_;
};

}  // namespace

RoadMeshes buildRoadMeshes(const WorldModel& world) {
    return Mesher(world).run();
}

}  // namespace content::world
