#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace hv {

/// Regular grid of heights. Sample (ix, iz) lies at local (ix * sizeX / (samplesX - 1),
/// height, iz * sizeZ / (samplesZ - 1)) from the collider's center(), which is the grid corner.
struct Heightfield {
    int samplesX = 0;
    int samplesZ = 0;
    float sizeX = 0;  ///< extent along local x (units)
    float sizeZ = 0;  ///< extent along local z (units)
    std::vector<float>
        heights;  ///< samplesX * samplesZ values, row by row along x: [iz * samplesX + ix]

    /// Height of one sample; out-of-range indices are clamped.
    float sample(int ix, int iz) const;
    /// Height at local (x, z) by the same two triangles per cell the collider uses.
    float heightAt(float x, float z) const;
    /// True when the grid has at least 2×2 samples and matching storage.
    bool valid() const;
};

/// Static heightfield collider (terrain); not meant for moving bodies.
class TerrainCollider : public Collider {
public:
    /// No grid yet: not in the world until one is set.
    TerrainCollider() = default;
    /// Terrain over `field` (shared, not copied).
    explicit TerrainCollider(std::shared_ptr<const Heightfield> field) : field_(std::move(field)) {}

    /// The shared grid.
    const std::shared_ptr<const Heightfield>& field() const { return field_; }
    /// Replaces the grid (shared, not copied).
    void setField(std::shared_ptr<const Heightfield> field);

    /// Engine hook: the heightfield shape.
    void describe(detail::ShapeDesc& out) const override;

private:
    std::shared_ptr<const Heightfield> field_;
};

}  // namespace hv
