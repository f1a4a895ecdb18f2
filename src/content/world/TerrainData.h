#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/world/RoadGraph.h"
#include "content/world/TerrainShape.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TerrainCollider.h"

namespace content::world {

/// The ground of the world as a regular height grid over the whole 3000 × 3000 square: the
/// land of TerrainShape with the roads cut in (level under the asphalt and its verges, blending
/// back into the land). One grid serves the collider, the rendered chunks and the map.
class TerrainData {
public:
    static constexpr int kCells = 800;  ///< cells per side; 16 chunks of 50
    static constexpr float kSize = 3000;
    static constexpr float kSpacing = kSize / kCells;
    /// Depth of the ground below the road surface under the asphalt, so that wheels meet the
    /// road mesh first.
    static constexpr float kBelowRoad = 0.04f;

    TerrainData(const TerrainShape& shape, const RoadGraph& roads);

    /// The grid, with its corner at (-1500, -1500): sample (ix, iz) at world
    /// (-1500 + ix · spacing, -1500 + iz · spacing).
    const std::shared_ptr<const hv::Heightfield>& field() const { return field_; }
    static int samples() { return kCells + 1; }
    float sample(int ix, int iz) const { return field_->heights[index(ix, iz)]; }
    /// How much a road shaped this sample (0 untouched .. 1 under the asphalt or verge).
    float roadWeight(int ix, int iz) const { return roadWeight_[index(ix, iz)] / 255.0f; }
    static hv::Vector3 samplePosition(int ix, int iz, float y) {
        return {-kSize / 2 + static_cast<float>(ix) * kSpacing, y,
                -kSize / 2 + static_cast<float>(iz) * kSpacing};
    }

    /// Ground height at world (x, z), by the collider's triangles (clamped at the edge).
    float height(float x, float z) const;
    /// Unit normal of the ground at world (x, z) from the grid's slopes.
    hv::Vector3 normal(float x, float z) const;

private:
    static size_t index(int ix, int iz) {
        return static_cast<size_t>(iz) * static_cast<size_t>(kCells + 1) + static_cast<size_t>(ix);
    }
    std::shared_ptr<const hv::Heightfield> field_;
    std::vector<uint8_t> roadWeight_;
};

}  // namespace content::world
