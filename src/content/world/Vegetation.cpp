/*
 * Scatters trees and bushes over the world in four passes: woods, roadside rows, hedges round the
 * fields and forests on the outer rim. One seeded random stream feeds the passes in turn, so the
 * same inputs give the same planting, and an added or removed draw changes what is planted after
 * it. Trees must pass a shared placement test and also record a trunk box; hedge bushes check only
 * their distance to the roads and record none.
 */
#include "content/world/Vegetation.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "content/world/TerrainPaint.h"
#include "content/world/WorldBounds.h"
#include "engine/math/Mathf.h"

namespace content::world {

using art::Model;

namespace {

/// Deterministic stream of numbers in [0, 1).
class Scatter {
public:
    // A state of zero would stay zero through the shifts and xors in next(); the + 1 makes seed 0
    // start at 1.
    explicit Scatter(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never
        // rounds up to 1.
        return static_cast<float>(s_ & 0xffffffu) / 16777216.0f;
    }

private:
    uint32_t s_;
};

// Turns the offset from the centre into the field's own axes, then compares it with the half sizes
// grown by `margin`. A point exactly on the edge counts as inside.
bool inRect(const FieldParcel& f, Vec2 p, float margin) {
    const float a = f.yawDeg * hv::mathf::DEG2RAD;
    const float dx = p.x - f.center.x, dz = p.y - f.center.y;
    const float u = dx * std::cos(a) - dz * std::sin(a);
    const float v = dx * std::sin(a) + dz * std::cos(a);
    return std::fabs(u) <= f.halfSize.x + margin && std::fabs(v) <= f.halfSize.y + margin;
}

struct Planter {
    const WorldModel& world;
    const art::ModelLibrary& lib;
    SceneryOut& out;
    int planted = 0;

    bool free(Vec2 p, float roadClearance) const {
        if (std::fabs(p.x) > kWorldHalf - 10 || std::fabs(p.y) > kWorldHalf - 10) return false;
        if (world.roads().distanceToRoad({p.x, 0, p.y}) < roadClearance) return false;
        if (world.water().shoreDistance(p) < 5) return false;
        for (const FieldParcel& f : fieldParcels())
            if (inRect(f, p, 2)) return false;
        for (const FlatZone& z : world.shape().zones()) {
            if (std::strcmp(z.name, "Village") == 0) continue;
            // The zone counts as a circle round its longer half side, whatever its yaw: half sizes
            // of 80 and 405 keep trees 411 from the centre in every direction.
            if ((p - z.center).magnitude() < std::max(z.halfSize.x, z.halfSize.y) + 6) return false;
        }
        for (const auto& [c, r] : out.clearings)
            if ((p - c).sqrMagnitude() < r * r) return false;
        return true;
    }

    void tree(Vec2 p, bool pine, float size, float yaw) {
        const hv::Vector3 base = world.onSurface(p.x, p.y) - hv::Vector3{0, 0.2f, 0};
        out.place(lib, pine ? Model::Pine : Model::BroadTree, base, yaw, {size, size, size});
        out.trunks.push_back(
            {base + hv::Vector3{0, 1.5f * size, 0}, {0.6f * size, 3 * size, 0.6f * size}});
        ++planted;
    }
};

}  // namespace

const std::vector<Wood>& woods() {
    static const std::vector<Wood> table = {
        {{-200, 620}, 150, 1.6f, 0.3f},    // on the rise north-west of the village
        {{600, 450}, 90, 1.4f, 0.1f},      // eastern copse inside the ring
        {{-1150, -700}, 150, 1.8f, 0.8f},  // the hill west of the lake
        {{650, -1180}, 120, 1.5f, 0.5f},   // behind the south road
        {{900, 950}, 130, 1.6f, 0.6f},     // north-eastern hills
        {{-1180, 100}, 80, 1.6f, 0.7f},    // west bank
        {{-950, 520}, 80, 1.4f, 0.4f},     // between the river and the temple
        {{-300, -620}, 110, 1.2f, 0.2f},   // south-west inside the ring
        {{-620, 1000}, 60, 1.4f, 0.5f},    // beside the north-west link
        {{-505, -790}, 75, 2.4f, 0.5f},    // east of the lake road, where boars come out
        {{-470, -975}, 60, 2.2f, 0.4f},    // on the lake road's bend
        {{745, -960}, 65, 2.0f, 0.45f},    // on the south road's climb past the hamlet
    };
    return table;
}

void plantVegetation(const WorldModel& world, const art::ModelLibrary& lib, SceneryOut& out) {
    Planter pl{world, lib, out};
    Scatter rnd(7);

    for (const Wood& w : woods()) {
        // Density is tries per 1000 square units: radius 150 at 1.6 gives 113. A refused spot is
        // not tried again, so fewer trees may stand.
        const int count = static_cast<int>(hv::mathf::PI * w.radius * w.radius * w.density / 1000);
        for (int i = 0; i < count; ++i) {
            const float a = rnd.next() * 2 * hv::mathf::PI;
            // The square root spreads the points evenly over the disc; a plain random share of the
            // radius would crowd them at the centre.
            const float r = w.radius * std::sqrt(rnd.next());
            const Vec2 p{w.center.x + r * std::cos(a), w.center.y + r * std::sin(a)};
            const bool pine = rnd.next() < w.pineShare;
            const float size = 0.8f + 0.5f * rnd.next();
            const float yaw = rnd.next() * 360;
            // The draws are all made before the test, so a new clearing removes trees without
            // moving the others.
            if (pl.free(p, 6)) pl.tree(p, pine, size, yaw);
        }
    }

    // Rows along the country roads and the ring, broken up at random.
    const RoadGraph& g = world.roads();
    for (size_t id = 0; id < g.edges().size(); ++id) {
        const RoadEdge& e = g.edges()[id];
        if (e.kind != RoadKind::Country && e.kind != RoadKind::Ring) continue;
        // Keeps 30 clear at both ends: a road 100 long gets places at 30 and 52, one of 60 or less
        // gets none.
        for (float d = 30; d < e.length() - 30; d += 22) {
            if (e.onBridge(d)) continue;
            const hv::Vector3 c = g.pointAt(static_cast<int>(id), d);
            const hv::Vector3 r = rightOf(g.tangentAt(static_cast<int>(id), d));
            for (float side : {-1.0f, 1.0f}) {
                if (rnd.next() < 0.45f) continue;
                const float off = e.halfWidth() + 9 + 4 * rnd.next();
                const Vec2 p = flat(c + r * (side * off));
                const bool pine = rnd.next() < 0.25f;
                const float size = 0.85f + 0.35f * rnd.next();
                const float yaw = rnd.next() * 360;
                if (pl.free(p, 7)) pl.tree(p, pine, size, yaw);
            }
        }
    }

    // Hedges of bushes along the field edges.
    for (const FieldParcel& f : fieldParcels()) {
        const float a = f.yawDeg * hv::mathf::DEG2RAD;
        // The field's axes in world terms, matching the turn in inRect().
        const Vec2 ax{std::cos(a), -std::sin(a)}, az{std::sin(a), std::cos(a)};
        // The step is a share of the side, so bushes stand wider apart on larger fields: a half
        // size of 100 puts the places 8 apart.
        for (float t = -1; t <= 1; t += 0.08f) {
            for (float side : {-1.0f, 1.0f}) {
                const Vec2 p1 =
                    f.center + ax * (t * f.halfSize.x) + az * (side * (f.halfSize.y + 3));
                const Vec2 p2 =
                    f.center + az * (t * f.halfSize.y) + ax * (side * (f.halfSize.x + 3));
                for (Vec2 p : {p1, p2}) {
                    // The draw comes first, so each place uses one number whether or not a road is
                    // near; a kept bush then takes two more.
                    if (rnd.next() < 0.5f || world.roads().distanceToRoad({p.x, 0, p.y}) < 4)
                        continue;
                    const hv::Vector3 base = world.onSurface(p.x, p.y);
                    const float s = 0.8f + 0.6f * rnd.next();
                    out.place(lib, Model::Bush, base, rnd.next() * 360, {s, s, s});
                }
            }
        }
    }

    // Forests on the hills that close the world.
    for (int i = 0; i < 2600; ++i) {
        const float u = rnd.next() * 2 - 1, v = rnd.next() * 2 - 1;
        const Vec2 p{u * (kWorldHalf - 20), v * (kWorldHalf - 20)};
        // The larger coordinate measures distance in squares rather than circles, matching the
        // square playable area; points inside it are dropped, so far fewer than 2600 trees may
        // result.
        const float rim = std::max(std::fabs(p.x), std::fabs(p.y));
        if (rim < kPlayableHalf + 40) continue;
        const bool pine = rnd.next() < 0.6f;
        const float size = 0.9f + 0.6f * rnd.next();
        const float yaw = rnd.next() * 360;
        if (pl.free(p, 8)) pl.tree(p, pine, size, yaw);
    }
}

}  // namespace content::world
