#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace hv {

/// Accumulates procedural geometry (boxes, quads, grids, cylinders, spheres, other meshes) into
/// one mesh, so content code can model a building or a car from parts and draw it in one call.
/// Each part is placed by the current transform, painted with the current colour and added to
/// the current sub-mesh. Front faces wind clockwise (see Mesh.h); normals are exact.
class MeshBuilder {
public:
    /// Colour of the vertices added from now on.
    MeshBuilder& setColor(Color c) {
        color_ = Color32::fromColor(c);
        return *this;
    }
    /// Object-space placement of the parts added from now on (identity by default).
    MeshBuilder& setTransform(const Matrix4& m);
    /// Sub-mesh (material slot) that receives the triangles added from now on.
    MeshBuilder& setSubMesh(int index);

    /// One vertex (position and normal go through the current transform); returns its index.
    uint32_t addVertex(Vector3 position, Vector3 normal, Vector2 uv);
    /// One triangle of vertex indices (clockwise from the front).
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Flat quad with corners a (uv 0,0), b (0,1), c (1,1), d (1,0), clockwise from the front.
    void addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    /// Box of full size `size` around `center`, 4 vertices per face (hard edges), each face
    /// mapped 0..1.
    void addBox(Vector3 center, Vector3 size);
    /// Grid in the XZ plane facing +Y, `size` (x, z) around `center`, split into segX × segZ
    /// cells; uv spans 0..1 over the grid.
    void addPlane(Vector3 center, Vector2 size, int segX = 1, int segZ = 1);
    /// Upright cylinder (axis +Y, `center` at mid-height); different radii give a cone or a
    /// frustum; caps optional. u runs around, v up.
    void addCylinder(Vector3 center, float radiusBottom, float radiusTop, float height,
                     int segments = 16, bool caps = true);
    /// UV sphere: `segments` around, `rings` from pole to pole.
    void addSphere(Vector3 center, float radius, int segments = 16, int rings = 12);
    /// Copies a whole mesh (all sub-meshes into the current one), placed by `m` and then the
    /// current transform; its vertex colours (white where it has none) are multiplied by the
    /// current colour.
    void addMesh(const Mesh& mesh, const Matrix4& m = Matrix4::identity());

    /// Vertices added so far.
    size_t vertexCount() const { return positions_.size(); }
    /// A new mesh with everything added so far (bounds computed).
    std::shared_ptr<Mesh> build(std::string name = {}) const;
    /// Replaces the contents of `mesh` with everything added so far.
    void buildInto(Mesh& mesh) const;
    /// Forgets all geometry; colour, transform and sub-mesh are kept.
    void clear();

    // One-part shortcuts, centred on the origin.
    /// Unit-mapped box of full size `size`.
    static std::shared_ptr<Mesh> box(Vector3 size = Vector3::one());
    /// Quad in the XY plane facing -Z (seen by a camera looking along +Z), `size` wide and high.
    static std::shared_ptr<Mesh> quad(Vector2 size = Vector2::one());
    /// Grid in the XZ plane facing +Y.
    static std::shared_ptr<Mesh> plane(Vector2 size, int segX = 1, int segZ = 1);
    /// Upright capped cylinder of `height` with its centre at the origin.
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 16);
    /// Sphere of `radius`.
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 16, int rings = 12);

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color32> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Matrix4 transform_;
    Matrix4 normalMatrix_;
    Color32 color_{255, 255, 255, 255};
    int subMesh_ = 0;
};

}  // namespace hv
