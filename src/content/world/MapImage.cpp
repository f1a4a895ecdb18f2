/*
 * Paints a top-down picture of the world into a pixel buffer and hands it to a texture. Three
 * passes share that buffer, each painting over the one before: land and water, then roads, then
 * the rim. Row 0 is the edge at z = -1500 and column 0 the edge at x = -1500. The land pass turns
 * pixels into world points and the road pass turns world points into pixels, so both mappings have
 * to agree on the world's origin and size.
 */
#include "content/world/MapImage.h"

#include <algorithm>
#include <cmath>

#include "content/art/Palette.h"
#include "content/world/WorldBounds.h"
#include "engine/core/ParallelFor.h"
#include "engine/math/Mathf.h"

namespace content::world {

namespace p = art::palette;

// The ground colours must hold samples() * samples() entries, stored row by row along z. The size
// must be at least 2 for the rim to fit.
std::shared_ptr<hv::Texture> renderWorldMap(const WorldModel& world,
                                            const std::vector<hv::Color32>& ground, int size) {
    auto tex = std::make_shared<hv::Texture>(size, size);
    tex->name = "WorldMap";
    tex->setWrapMode(hv::TextureWrapMode::Clamp);
    const TerrainData& t = world.terrain();
    const int n = TerrainData::samples();
    const float unitsPerPixel = TerrainData::kSize / static_cast<float>(size);
    std::vector<hv::Color32> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    auto groundAt = [&](int ix, int iz) {
        return ground[static_cast<size_t>(iz) * static_cast<size_t>(n) + static_cast<size_t>(ix)]
            .toColor();
    };
    // Points towards the light, from -x and +z, so slopes facing the upper left of the image come
    // out brighter.
    const hv::Vector3 light = hv::Vector3{-0.5f, 0.8f, 0.4f}.normalized();
    // The land's pixels are independent of each other: rows run on every core.
    hv::parallelFor(size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel samples the pixel's centre. On a 3000 unit world with size 1000 a
            // pixel covers 3 units, so column 0 reads x = -1498.5.
            const float wx = -1500 + (static_cast<float>(x) + 0.5f) * unitsPerPixel;
            const float wz = -1500 + (static_cast<float>(y) + 0.5f) * unitsPerPixel;
            const float gx = (wx + 1500) / TerrainData::kSpacing;
            const float gz = (wz + 1500) / TerrainData::kSpacing;
            // Held to n - 2 so that the neighbour at ix + 1 is still in the grid. gx is not
            // negative here, so the cast rounds down.
            const int ix = std::min(static_cast<int>(gx), n - 2);
            const int iz = std::min(static_cast<int>(gz), n - 2);
            const float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
            hv::Color c = hv::Color::lerp(
                hv::Color::lerp(groundAt(ix, iz), groundAt(ix + 1, iz), fx),
                hv::Color::lerp(groundAt(ix, iz + 1), groundAt(ix + 1, iz + 1), fx), fz);
            const float h = t.height(wx, wz);
            // Ranges from 0.75 on slopes turned away from the light to 1.10 on slopes facing it
            // squarely.
            const float shadeK =
                0.75f + 0.35f * std::max(0.0f, hv::Vector3::dot(t.normal(wx, wz), light));
            c = art::shade(c, shadeK);
            // Water replaces the shaded ground colour altogether. Ground 2 below the level gives a
            // depth of 0.5, halfway between the light and the dark blue; from 4 down it stays at
            // the darkest.
            if (h < kWaterLevel - 0.02f) {
                const float depth = hv::mathf::clamp01((kWaterLevel - h) / 4);
                c = hv::Color::lerp(art::shade(p::kWaterMap, 1.15f), art::shade(p::kWaterMap, 0.8f),
                                    depth);
            }
            c.a = 1;
            px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                hv::Color32::fromColor(c);
        }
    });
    // Roads over the land: every centre-line sample stamps a disc as wide as the asphalt.
    const RoadGraph& g = world.roads();
    for (const RoadEdge& e : g.edges()) {
        const hv::Color32 col = hv::Color32::fromColor(
            e.kind == RoadKind::Highway
                ? art::shade(p::kAsphalt, 0.8f)
                : (e.kind == RoadKind::Taxiway ? p::kConcrete : p::kAsphaltLight));
        // The radius is in pixels. A point is at most 0.71 from the centre of the pixel it falls
        // in, so a minimum of 0.9 makes even a narrow road colour at least that pixel.
        const float r = std::max(0.9f, e.halfWidth() / unitsPerPixel);
        const int ri = static_cast<int>(std::ceil(r));
        for (size_t i = 0; i + 1 < e.points.size(); ++i) {
            // Stamps fall at 0, 1/3 and 2/3 of a segment; its end is the first stamp of the next
            // one.
            const int steps = 3;
            for (int s = 0; s < steps; ++s) {
                const hv::Vector3 q = hv::Vector3::lerpUnclamped(e.points[i], e.points[i + 1],
                                                                 static_cast<float>(s) / steps);
                const hv::Vector2 c = worldToMapPixel(q.x, q.z, size);
                for (int dy = -ri; dy <= ri; ++dy)
                    for (int dx = -ri; dx <= ri; ++dx) {
                        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + dy;
                        // Discs near the world's edge reach outside the image and are clipped
                        // here.
                        if (x < 0 || y < 0 || x >= size || y >= size) continue;
                        const float fx = static_cast<float>(x) + 0.5f - c.x;
                        const float fy = static_cast<float>(y) + 0.5f - c.y;
                        if (fx * fx + fy * fy > r * r) continue;
                        px[static_cast<size_t>(y) * static_cast<size_t>(size) +
                           static_cast<size_t>(x)] = col;
                    }
            }
        }
    }
    // A rim of one flat colour: a window that looks past the world's edge (the mini map near
    // it) repeats this rim, not streaks of the last row of land.
    const hv::Color32 rim = hv::Color32::fromColor(art::shade(p::kGrassDark, 0.55f));
    // Drawn last, so it also covers roads that run up to the edge. Each i and d sets one pixel on
    // all four sides.
    for (int i = 0; i < size; ++i)
        for (int d = 0; d < 2; ++d) {
            const size_t side = static_cast<size_t>(size);
            const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(d);
            px[b * side + a] = px[(side - 1 - b) * side + a] = rim;
            px[a * side + b] = px[a * side + (side - 1 - b)] = rim;
        }
    tex->setPixels32(std::move(px));
    tex->apply();
    return tex;
}

}  // namespace content::world
