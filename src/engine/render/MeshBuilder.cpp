/*
 * Collects transformed vertices and a triangle list per sub-mesh, then copies them into a Mesh.
 * The shape methods work in local space and go through addVertex(), which applies the current
 * transform and colour, and addTriangle(), which appends to the current sub-mesh; so these
 * settings must be made before a shape is added. Shapes offset their indices by the vertices
 * already present, which lets several share one builder. The static helpers build one shape in a
 * fresh builder.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {

namespace {

// Determinant of the upper-left 3×3 part, which leaves out translation. Its sign reveals
// mirroring: scale (-1, 1, 1) gives -1, while mirroring two axes gives +1 and keeps the winding.
float det3(const Matrix4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

Color32 tint(Color32 a, Color32 b) {
    auto mul = [](uint8_t x, uint8_t y) {
        // Adding 127 rounds to nearest instead of down: 100 × 101 gives 10227 / 255 = 40, not 39.
        // A factor of 255 leaves the other one unchanged.
        return static_cast<uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Vector3 absV(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

MeshBuilder& MeshBuilder::setTransform(const Matrix4& m) {
    transform_ = m;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
    // scale (2, 1, 1) the edge (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes
    // (0.5, 1, 0), whose dot product is still 0.
    normalMatrix_ = m.inverse().transposed();
    return *this;
}

MeshBuilder& MeshBuilder::setSubMesh(int index) {
    // A negative index selects 0. Selecting 2 when one list exists makes three, and list 1 stays
    // empty until used.
    subMesh_ = std::max(0, index);
    if (static_cast<int>(subMeshes_.size()) <= subMesh_) subMeshes_.resize(subMesh_ + 1);
    return *this;
}

uint32_t MeshBuilder::addVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions_.push_back(transform_.multiplyPoint3x4(position));
    normals_.push_back(normalMatrix_.multiplyVector(normal).normalized());
    uvs_.push_back(uv);
    colors_.push_back(color_);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    auto& tris = subMeshes_[subMesh_];
    // A mirroring transform turns faces inside out; swapping two corners turns them back.
    if (det3(transform_) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
}

// Corners run clockwise seen from the front: bottom-left, top-left, top-right, bottom-right, to
// match the texture coordinates. The normal comes from a, b and c alone, so d should lie in their
// plane.
void MeshBuilder::addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const Vector3 n = Vector3::cross(b - a, c - a).normalized();
    const uint32_t i0 = addVertex(a, n, {0, 0});
    const uint32_t i1 = addVertex(b, n, {0, 1});
    const uint32_t i2 = addVertex(c, n, {1, 1});
    const uint32_t i3 = addVertex(d, n, {1, 0});
    addTriangle(i0, i1, i2);
    addTriangle(i0, i2, i3);
}

void MeshBuilder::addBox(Vector3 center, Vector3 size) {
    const Vector3 half = absV(size) * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    static constexpr Face faces[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Seen from outside the viewer looks along -normal; right = cross(up, forward).
        const Vector3 right = Vector3::cross(f.up, -f.normal);
        // The dot product with the absolute axis picks the half extent along it. For size (2, 4,
        // 6) the +X face sits 1 from the centre, reaches 2 up and, with right = (0, 0, 1), 3
        // sideways.
        const Vector3 c = center + f.normal * Vector3::dot(absV(f.normal), half);
        const Vector3 r = right * Vector3::dot(absV(right), half);
        const Vector3 u = f.up * Vector3::dot(absV(f.up), half);
        addQuad(c - r - u, c - r + u, c + r + u, c + r - u);
    }
}

void MeshBuilder::addPlane(Vector3 center, Vector2 size, int segX, int segZ) {
    segX = std::max(1, segX);
    segZ = std::max(1, segZ);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    for (int j = 0; j <= segZ; ++j) {
        for (int i = 0; i <= segX; ++i) {
            const float u = static_cast<float>(i) / segX;
            const float v = static_cast<float>(j) / segZ;
            const Vector3 p = center + Vector3{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y};
            addVertex(p, Vector3::up(), {u, v});
        }
    }
    // Seen from above +X is right and +Z is up, so (x0,z0) (x0,z1) (x1,z1) runs clockwise.
    const uint32_t row = static_cast<uint32_t>(segX + 1);
    for (int j = 0; j < segZ; ++j) {
        for (int i = 0; i < segX; ++i) {
            const uint32_t a = base + j * row + i;
            const uint32_t b = a + row, c = a + row + 1, d = a + 1;
            addTriangle(a, b, c);
            addTriangle(a, c, d);
        }
    }
}

void MeshBuilder::addCylinder(Vector3 center, float radiusBottom, float radiusTop, float height,
                              int segments, bool caps) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The side gets one more column than segments: the last repeats the first position with u = 1,
    // so the texture does not run backwards across the seam.
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    // Angles decrease with i so that increasing i moves to the right of a viewer outside.
    for (int i = 0; i <= segments; ++i) {
        const float phi = -mathf::PI * 2.f * i / segments;
        const float s = std::sin(phi), c = std::cos(phi);
        // At right angles to the sloping side: bottom radius 1, top radius 0 and height 1 give the
        // direction (s, 1, c), while equal radii give a level normal.
        const Vector3 n = Vector3{s * height, radiusBottom - radiusTop, c * height}.normalized();
        const float u = static_cast<float>(i) / segments;
        addVertex(center + Vector3{s * radiusBottom, -h, c * radiusBottom}, n, {u, 0});
        addVertex(center + Vector3{s * radiusTop, h, c * radiusTop}, n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = base + 2 * i, b = a + 1, c = a + 3, d = a + 2;
        // A pointed end (radius 0) leaves one triangle of each quad with no area.
        if (radiusTop > 0) addTriangle(a, b, c);
        if (radiusBottom > 0) addTriangle(a, c, d);
    }
    if (!caps) return;
    // Caps get vertices of their own because their normals point straight up or down, unlike those
    // of the side.
    for (int side = 0; side < 2; ++side) {
        const bool top = side == 1;
        const float r = top ? radiusTop : radiusBottom;
        if (r <= 0) continue;
        const Vector3 n = top ? Vector3::up() : Vector3::down();
        const Vector3 mid = center + Vector3{0, top ? h : -h, 0};
        const uint32_t hub = addVertex(mid, n, {0.5f, 0.5f});
        const uint32_t ring = static_cast<uint32_t>(positions_.size());
        for (int i = 0; i <= segments; ++i) {
            const float phi = mathf::PI * 2.f * i / segments;
            const float s = std::sin(phi), c = std::cos(phi);
            addVertex(mid + Vector3{s * r, 0, c * r}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
        }
        // Increasing yaw runs clockwise seen from above, counter-clockwise from below.
        for (int i = 0; i < segments; ++i) {
            if (top)
                addTriangle(hub, ring + i, ring + i + 1);
            else
                addTriangle(hub, ring + i + 1, ring + i);
        }
    }
}

// Rings run from the top pole down, and a pole is a whole row of vertices at one point that differ
// in u. With 3 segments and 2 rings this makes 4 × 3 = 12 vertices and, without the degenerate
// ones, 6 triangles.
void MeshBuilder::addSphere(Vector3 center, float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    for (int k = 0; k <= rings; ++k) {
        const float theta = mathf::PI * k / rings;
        const float y = std::cos(theta), radial = std::sin(theta);
        for (int j = 0; j <= segments; ++j) {
            const float phi = -mathf::PI * 2.f * j / segments;
            const Vector3 n{std::sin(phi) * radial, y, std::cos(phi) * radial};
            addVertex(center + n * radius, n,
                      {static_cast<float>(j) / segments, 1.f - static_cast<float>(k) / rings});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int k = 0; k < rings; ++k) {
        for (int j = 0; j < segments; ++j) {
            const uint32_t b = base + k * row + j, c = b + 1;  // upper ring
            const uint32_t a = b + row, d = a + 1;             // lower ring
            if (k != 0) addTriangle(a, b, c);                  // degenerate at the top pole
            if (k != rings - 1) addTriangle(a, c, d);          // degenerate at the bottom pole
        }
    }
}

// m applies first, then the builder's transform. All source triangles join the current sub-mesh,
// whatever range they came from. Missing normals become up and missing colours the builder's
// colour, which tints those present. A mesh that has dropped its arrays adds nothing.
void MeshBuilder::addMesh(const Mesh& mesh, const Matrix4& m) {
    const Matrix4 saved = transform_;
    setTransform(saved * m);
    const Color32 savedColor = color_;
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
        const Vector2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : Vector2{};
        color_ = i < mesh.colors().size() ? tint(mesh.colors()[i], savedColor) : savedColor;
        addVertex(v[i], n, uv);
    }
    color_ = savedColor;
    const auto& idx = mesh.triangles();
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        addTriangle(base + idx[t], base + idx[t + 1], base + idx[t + 2]);
    // Restored only after the triangles, because addTriangle() reads transform_ to detect
    // mirroring. setTransform() brings the normal matrix back as well.
    setTransform(saved);
}

// Vertices go in before triangles, since Mesh::setTriangles() refuses indices not below the vertex
// count. The arrays are copied, so the builder can continue or build again.
void MeshBuilder::buildInto(Mesh& mesh) const {
    mesh.clear();
    mesh.setVertices(positions_);
    mesh.setNormals(normals_);
    mesh.setUVs(uvs_);
    mesh.setColors(colors_);
    mesh.setSubMeshCount(static_cast<int>(subMeshes_.size()));
    for (size_t i = 0; i < subMeshes_.size(); ++i)
        mesh.setTriangles(subMeshes_[i], static_cast<int>(i));
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    buildInto(*mesh);
    return mesh;
}

void MeshBuilder::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    // Keeps the number of lists so that the index in subMesh_ stays valid. Transform and colour
    // are kept too.
    subMeshes_.assign(std::max<size_t>(1, subMeshes_.size()), {});
    for (auto& s : subMeshes_)
        s.clear();
}

std::shared_ptr<Mesh> MeshBuilder::box(Vector3 size) {
    MeshBuilder b;
    b.addBox({}, size);
    return b.build("Box");
}

std::shared_ptr<Mesh> MeshBuilder::quad(Vector2 size) {
    MeshBuilder b;
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    // Faces -Z: the corners run clockwise for a viewer on the negative side looking toward +Z.
    b.addQuad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
    return b.build("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::plane(Vector2 size, int segX, int segZ) {
    MeshBuilder b;
    b.addPlane({}, size, segX, segZ);
    return b.build("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.addCylinder({}, radius, radius, height, segments, true);
    return b.build("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.addSphere({}, radius, segments, rings);
    return b.build("Sphere");
}

}  // namespace hv
