/*
 * Colours the ground grid by laying coats over one another, so the order of the steps decides what
 * shows: noisy grass, a field, a named zone, road verges, rock, and last sand or mud. groundColors
 * runs groundColor for each sample, passing on its road weight. The world's shape, terrain and
 * water are read from several threads at once, so they must be finished beforehand.
 */
#include "content/world/TerrainPaint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/art/Palette.h"
#include "content/world/WorldBounds.h"
#include "engine/core/ParallelFor.h"
#include "engine/math/Mathf.h"

namespace content::world {

namespace p = art::palette;

namespace {
/// Local coordinates of (x, z) in a turned rectangle, or false when outside.
bool insideRect(Vec2 center, Vec2 half, float yawDeg, float x, float z, float& u, float& v) {
    // Turns the offset from the centre by the yaw: at 90 degrees, an offset of (1, 0) becomes u =
    // 0, v = 1. The border counts as inside.
    const float a = yawDeg * hv::mathf::DEG2RAD;
    const float dx = x - center.x, dz = z - center.y;
    u = dx * std::cos(a) - dz * std::sin(a);
    v = dx * std::sin(a) + dz * std::cos(a);
    return std::fabs(u) <= half.x && std::fabs(v) <= half.y;
}

// The first zone in list order wins. The village is passed over because it has no colour of its
// own and could otherwise hide a zone overlapping it.
const FlatZone* zoneAt(const TerrainShape& shape, float x, float z) {
    for (const FlatZone& zone : shape.zones()) {
        float u, v;
        if (std::strcmp(zone.name, "Village") == 0) continue;
        if (insideRect(zone.center, zone.halfSize, zone.yawDeg, x, z, u, v)) return &zone;
    }
    return nullptr;
}
}  // namespace

const std::vector<FieldParcel>& fieldParcels() {
    static const std::vector<FieldParcel> fields = {
        {{330, -850}, {90, 140}, 0, p::kWheat, 3.5f},
        {{0, -800}, {70, 110}, 0, p::kPloughed, 2.5f},
        {{-120, -980}, {80, 50}, 8, p::kBarley, 3},
        {{500, -200}, {115, 85}, 10, p::kBarley, 3},
        {{480, 30}, {95, 65}, 0, p::kMeadow, 6},
        {{-250, -300}, {105, 115}, -6, p::kWheat, 3.5f},
        {{-200, 20}, {85, 75}, 0, p::kPloughed, 2.5f},
        {{300, 1030}, {150, 75}, 0, p::kWheat, 3.5f},
        {{-330, 1030}, {125, 75}, 0, p::kBarley, 3},
        {{1100, -880}, {75, 90}, -12, p::kPloughed, 2.5f},
        {{850, -650}, {55, 145}, 0, p::kMeadow, 6},
    };
    return fields;
}

hv::Color groundColor(const WorldModel& world, float x, float z, float roadWeight) {
    const Vec2 pt{x, z};
    const float n1 = valueNoise(x / 47.0f + 3.1f, z / 47.0f - 1.7f);
    const float n2 = valueNoise(x / 13.0f - 8.0f, z / 13.0f + 2.0f);
    hv::Color c = hv::Color::lerp(p::kGrass, p::kGrassDry, hv::mathf::clamp01(0.5f + n1 * 0.8f));
    c = hv::Color::lerp(c, p::kGrassDark, hv::mathf::clamp01(n2 * 0.6f));

    // The first parcel holding the point wins, so list order settles overlaps.
    for (const FieldParcel& f : fieldParcels()) {
        float u, v;
        if (insideRect(f.center, f.halfSize, f.yawDeg, x, z, u, v)) {
            // One light and dark cycle per rowSpacing along u, so the furrows run along v.
            const float furrow = 0.5f + 0.5f * std::sin(u * 2 * hv::mathf::PI / f.rowSpacing);
            c = art::shade(f.crop, 0.9f + 0.12f * furrow + 0.05f * n2);
            break;
        }
    }
    if (const FlatZone* zone = zoneAt(world.shape(), x, z)) {
        // A string_view makes the comparisons below go by text, not by pointer.
        const std::string_view name = zone->name;
        if (name == "FarmYard")
            c = hv::Color::lerp(p::kDirt, p::kGrassDry, 0.25f + 0.2f * n2);
        else if (name == "TemplePlaza" || name == "ChurchSquare" || name == "ParkingLot")
            c = art::shade(p::kGravel, 0.95f + 0.05f * n2);
        else if (name == "Airfield")
            c = hv::Color::lerp(p::kGrass, p::kMeadow, 0.6f);
        else if (name == "CrashField") {
            // Scorched near the centre, back to the ground colour at about 20: with no noise, d =
            // 13 gives (13 - 6) / 14 = 0.5, an even mix.
            const float d = (pt - zone->center).magnitude();
            c = hv::Color::lerp(p::kScorch, c, hv::mathf::clamp01((d - 6) / 14 + 0.2f * n2));
        }
    }

    // Worn verges beside roads.
    if (roadWeight > 0.02f) c = hv::Color::lerp(c, p::kVerge, std::min(roadWeight, 0.85f));
    // Only samples under the asphalt or its level verge come this close to full weight.
    if (roadWeight > 0.98f) c = hv::Color::lerp(c, p::kGravel, 0.5f);

    // Rock where the land is steep, and on the rim of hills.
    const hv::Vector3 normal = world.terrain().normal(x, z);
    // Rock starts at normal.y = 0.9 and is full at 0.75.
    const float steep = hv::mathf::clamp01((0.9f - normal.y) / 0.15f);
    const float rim = std::max(std::fabs(x), std::fabs(z)) - (kPlayableHalf + 60);
    // Beyond the rim, height 45 gives no rock and 70 gives full rock.
    const float high = rim > 0 ? hv::mathf::clamp01((world.terrain().height(x, z) - 45) / 25) : 0;
    c = hv::Color::lerp(c, art::shade(p::kRock, 0.9f + 0.2f * n2), std::max(steep, high));
    if (rim > 0) c = hv::Color::lerp(c, p::kGrassDark, hv::mathf::clamp01(rim / 200) * 0.4f);

    // Shores and river beds.
    const float shore = world.water().shoreDistance(pt);
    if (shore < 8) {
        // Sand grows from none at 8 to full at 2. It is therefore complete at the waterline, where
        // the mud blend starts from pure sand without a jump.
        const float sand = hv::mathf::clamp01((8 - shore) / 6);
        c = hv::Color::lerp(c, p::kSand, sand);
        if (shore < 0) c = hv::Color::lerp(p::kSand, p::kMud, hv::mathf::clamp01(-shore / 12));
    }
    c.a = 1;
    return c;
}

std::vector<hv::Color32> groundColors(const WorldModel& world) {
    const TerrainData& t = world.terrain();
    const int n = TerrainData::samples();
    // Sized in full up front, so that parallel rows write to separate elements and nothing
    // reallocates.
    std::vector<hv::Color32> out(static_cast<size_t>(n) * static_cast<size_t>(n));
    // Each sample reads the finished model and writes itself only: rows run on every core.
    hv::parallelFor(n, [&](int iz) {
        for (int ix = 0; ix < n; ++ix) {
            const hv::Vector3 p = TerrainData::samplePosition(ix, iz, 0);
            out[static_cast<size_t>(iz) * static_cast<size_t>(n) + static_cast<size_t>(ix)] =
                hv::Color32::fromColor(groundColor(world, p.x, p.z, t.roadWeight(ix, iz)));
        }
    });
    return out;
}

}  // namespace content::world
