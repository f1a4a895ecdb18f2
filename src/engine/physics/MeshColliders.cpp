/*
 * Implements the mesh and terrain colliders and the height lookup of Heightfield. Setters swap
 * shared data and call shapeChanged(); describe() later passes the same shared pointers on,
 * without copying triangles or heights.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/TerrainCollider.h"

namespace hv {

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    shapeChanged();
}

void MeshCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Mesh;
    out.mesh = mesh_;
    out.convex = convex_;
}

bool Heightfield::valid() const {
    return samplesX >= 2 && samplesZ >= 2 && sizeX > 0 && sizeZ > 0 &&
           heights.size() == size_t(samplesX) * size_t(samplesZ);
}

float Heightfield::sample(int ix, int iz) const {
    if (!valid()) return 0;
    ix = std::clamp(ix, 0, samplesX - 1);
    iz = std::clamp(iz, 0, samplesZ - 1);
    // Rows run along x, one row per z sample.
    return heights[size_t(iz) * size_t(samplesX) + size_t(ix)];
}

float Heightfield::heightAt(float x, float z) const {
    if (!valid()) return 0;
    const float gx = std::clamp(x / sizeX, 0.f, 1.f) * float(samplesX - 1);
    const float gz = std::clamp(z / sizeZ, 0.f, 1.f) * float(samplesZ - 1);
    // Keeps ix + 1 inside the grid at the far edge. With 3 samples, x = sizeX gives gx = 2, ix = 1
    // and fx = 1.
    const int ix = std::min(int(gx), samplesX - 2);
    const int iz = std::min(int(gz), samplesZ - 2);
    const float fx = gx - float(ix), fz = gz - float(iz);
    const float h00 = sample(ix, iz), h10 = sample(ix + 1, iz);
    const float h01 = sample(ix, iz + 1), h11 = sample(ix + 1, iz + 1);
    // Each cell is split along the diagonal from (ix, iz + 1) to (ix + 1, iz).
    if (fx + fz <= 1) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    // The other triangle is measured back from h11. On the diagonal both formulas agree: fx = fz =
    // 0.5 gives (h10 + h01) / 2 either way.
    return h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
}

void TerrainCollider::setField(std::shared_ptr<const Heightfield> field) {
    field_ = std::move(field);
    shapeChanged();
}

void TerrainCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Heightfield;
    out.field = field_;
}

}  // namespace hv
