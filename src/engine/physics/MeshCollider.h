#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace hv {

/// Triangle soup in local units; three indices per triangle. Shared between colliders, never
/// changed once handed to one.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

/// Collider from a triangle mesh. Non-convex meshes are for static (or kinematic) use; on a
/// dynamic body the mesh is taken as its convex hull.
class MeshCollider : public Collider {
public:
    /// No mesh yet: not in the world until one is set.
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false)
        : mesh_(std::move(mesh)), convex_(convex) {}

    /// The shared triangles.
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    /// Replaces the triangles (shared, not copied).
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    /// True when the convex hull is used.
    bool convex() const { return convex_; }
    /// Uses the convex hull of the vertices (required on dynamic bodies).
    void setConvex(bool convex);

    /// Engine hook: the mesh or hull shape.
    void describe(detail::ShapeDesc& out) const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace hv
