#include "content/world/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/world/WorldBounds.h"
#include "engine/math/Mathf.h"

namespace content::world {

namespace {
float smooth01(float t) {
    t = hv::mathf::clamp01(t);
    return t * t * (3 - 2 * t);
}

uint32_t hash2(int32_t x, int32_t z) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float lattice(int32_t x, int32_t z) {
    return static_cast<float>(hash2(x, z) & 0xffffu) / 32767.5f - 1.0f;
}

/// 0 inside the zone, rising to 1 at `fade` outside it.
float zoneOutside(const FlatZone& z, float x, float y) {
    const float a = z.yawDeg * hv::mathf::DEG2RAD;
    const float dx = x - z.center.x, dy = y - z.center.y;
    const float lx = std::fabs(dx * std::cos(a) - dy * std::sin(a)) - z.halfSize.x;
    const float ly = std::fabs(dx * std::sin(a) + dy * std::cos(a)) - z.halfSize.y;
    const float ox = std::max(lx, 0.0f), oy = std::max(ly, 0.0f);
    return smooth01(std::sqrt(ox * ox + oy * oy) / z.fade);
}
}  // namespace

float valueNoise(float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
    const float tx = smooth01(x - fx), tz = smooth01(z - fz);
    const float a = lattice(ix, iz), b = lattice(ix + 1, iz);
    const float c = lattice(ix, iz + 1), d = lattice(ix + 1, iz + 1);
    return hv::mathf::lerpUnclamped(hv::mathf::lerpUnclamped(a, b, tx),
                                    hv::mathf::lerpUnclamped(c, d, tx), tz);
}

TerrainShape::TerrainShape(const WaterLayout& water) : water_(water) {
    hills_ = {
        {{-1080, 690}, 230, 26},   // the temple hill on the west bank
        {{-200, 620}, 260, 14},    // wooded rise north-west of the village
        {{480, -260}, 300, 12},    // the eastern downs inside the ring
        {{-250, -850}, 260, 10},   // above the lake road
        {{900, 950}, 300, 14},     // north-eastern hills
        {{650, -1150}, 240, 12},   // behind the south road
        {{-1150, -700}, 260, 16},  // west of the lake
        {{420, 560}, 200, 9},
    };
    zones_ = {
        {"Village", {155, 315}, {190, 185}, 0, 90, 0.85f},
        {"ParkingLot", {65, 225}, {40, 40}, 0, 25, 1},
        {"ChurchSquare", {155, 405}, {40, 40}, 0, 25, 1},
        {"Airfield", {985, 125}, {80, 405}, 0, 70, 1},
        {"FarmYard", {110, -900}, {70, 80}, 0, 50, 1},
        {"TemplePlaza", {-1080, 690}, {55, 55}, 0, 45, 1},
        {"CrashField", {1030, -640}, {45, 45}, 0, 40, 0.8f},
    };
    zoneHeights_.reserve(zones_.size());
    for (const FlatZone& z : zones_)
        zoneHeights_.push_back(beforeZones(z.center.x, z.center.y));
}

float TerrainShape::relief(float x, float z) const {
    float h = 22;
    h += 9.0f * std::sin(x * 0.0021f + 0.3f) * std::cos(z * 0.0017f - 0.5f);
    h += 5.0f * std::sin(x * 0.0053f + z * 0.0031f + 1.1f);
    h += 2.5f * valueNoise(x / 90.0f, z / 90.0f);
    h += 1.0f * valueNoise(x / 31.0f + 17.0f, z / 31.0f - 5.0f);
    for (const Hill& hill : hills_) {
        const float d2 = (Vec2{x, z} - hill.center).sqrMagnitude() / (hill.radius * hill.radius);
        if (d2 < 9) h += hill.height * std::exp(-d2 * 1.5f);
    }
    return h;
}

float TerrainShape::carveWater(float x, float z, float h) const {
    const WaterProfile& w = water_.profile();
    const float bed = kWaterLevel - w.bedDepth;
    // Cross section: flat bed, a short underwater slope up to the shore line at water level,
    // then the banks rising to the land.
    auto section = [&](float fromShore) {
        // fromShore: negative on the water, 0 at the shore line.
        const float underwater = w.shoreHalfWidth - w.bedHalfWidth;
        if (fromShore < -underwater) return bed;
        if (fromShore < 0)
            return hv::mathf::lerpUnclamped(bed, kWaterLevel, smooth01(1 + fromShore / underwater));
        return kWaterLevel + (h - kWaterLevel) * smooth01(fromShore / w.bankWidth);
    };
    const Vec2 p{x, z};
    const float river = water_.riverDistance(p, w.shoreHalfWidth + w.bankWidth + 10);
    float out = h;
    if (river < w.shoreHalfWidth + w.bankWidth)
        out = std::min(out, section(river - w.shoreHalfWidth));
    const float lake = water_.lakeShoreDistance(p);
    if (lake < w.bankWidth) {
        // The lake is deeper in the middle.
        const float lakeBed = lake < -60 ? kWaterLevel - 7 : bed;
        float s = section(lake);
        if (lake < -w.shoreHalfWidth) s = std::min(s, lakeBed);
        out = std::min(out, s);
    }
    return out;
}

float TerrainShape::beforeZones(float x, float z) const {
    float h = relief(x, z);
    // The northern straight runs on a levelled band at one height.
    const float band = 1 - smooth01((std::fabs(z - kNorthBandZ) - 60) / 180);
    h = hv::mathf::lerpUnclamped(h, kNorthBandHeight, band);
    // A rim of higher hills closes the world beyond the playable square.
    const float out = std::max(std::fabs(x), std::fabs(z)) - (kPlayableHalf + 60);
    if (out > 0) h += 55 * smooth01(out / 190) * (0.75f + 0.25f * valueNoise(x / 60, z / 60));
    return h;
}

float TerrainShape::natural(float x, float z) const {
    float h = beforeZones(x, z);
    for (size_t i = 0; i < zones_.size(); ++i) {
        const float outside = zoneOutside(zones_[i], x, z);
        if (outside < 1)
            h = hv::mathf::lerpUnclamped(h, zoneHeights_[i], (1 - outside) * zones_[i].strength);
    }
    return carveWater(x, z, h);
}

}  // namespace content::world
