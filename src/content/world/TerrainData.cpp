#include "content/world/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ParallelFor.h"
#include "engine/math/Mathf.h"

namespace content::world {

namespace {
constexpr float kVerge = 1.5f;  // level ground beyond the asphalt edge
constexpr float kSearch = 70;   // no road shapes the land farther away than this
constexpr float kMinFade = 8, kMaxFade = 45;

float smooth01(float t) {
    t = hv::mathf::clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

TerrainData::TerrainData(const TerrainShape& shape, const RoadGraph& roads) {
    auto field = std::make_shared<hv::Heightfield>();
    const int n = samples();
    field->samplesX = field->samplesZ = n;
    field->sizeX = field->sizeZ = kSize;
    field->heights.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    roadWeight_.assign(field->heights.size(), 0);

    // Rows are independent: each sample reads the land and the roads and writes itself only.
    hv::parallelFor(n, [&](int iz) {
        for (int ix = 0; ix < n; ++ix) {
            const hv::Vector3 p = samplePosition(ix, iz, 0);
            float h = shape.natural(p.x, p.z);
            float weight = 0;
            const RoadHit hit = roads.nearest(p, kSearch);
            if (hit.edge >= 0) {
                const RoadEdge& e = roads.edges()[static_cast<size_t>(hit.edge)];
                const float road = hit.point.y - kBelowRoad;
                const float inner = e.halfWidth() + kVerge;
                if (e.onBridge(hit.along)) {
                    // Keep the land clear of the deck.
                    if (hit.distance < inner) h = std::min(h, hit.point.y - 0.6f);
                } else {
                    const float fade =
                        hv::mathf::clamp(3.0f * std::fabs(road - h), kMinFade, kMaxFade);
                    weight = hit.distance <= inner ? 1.0f
                                                   : 1.0f - smooth01((hit.distance - inner) / fade);
                    h += (road - h) * weight;
                }
            }
            field->heights[index(ix, iz)] = h;
            roadWeight_[index(ix, iz)] = static_cast<uint8_t>(std::lround(weight * 255));
        }
    });
    field_ = std::move(field);
}

float TerrainData::height(float x, float z) const {
    // The collider's own triangles, so that placed objects meet the ground the wheels feel.
    return field_->heightAt(x + kSize / 2, z + kSize / 2);
}

hv::Vector3 TerrainData::normal(float x, float z) const {
    const float e = kSpacing;
    const float dx = height(x + e, z) - height(x - e, z);
    const float dz = height(x, z + e) - height(x, z - e);
    return hv::Vector3{-dx, 2 * e, -dz}.normalized();
}

}  // namespace content::world
