/*
 * Checks mesh data from three sides: shapes generated by the builder, index arrays set by hand,
 * and the boxes used for bounds. The shape tests rest on one convention, that the cross product of
 * a triangle's edges points to its front, and measure it with two small helpers. The hand-made
 * meshes go through refused input, sub-mesh ranges, released arrays and index arrays shared
 * between meshes, with the version number showing whether contents changed. Order matters in those
 * tests, since each step starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "support/EngineFixture.h"

namespace hv {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// t is a position in the index array, not a triangle number, so callers step by 3. The result is
// not normalised: its length is twice the triangle's area, which lets callers detect degenerate
// triangles.
Vector3 faceNormal(const Mesh& m, size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    return Vector3::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
}

// For a convex shape around the origin this point doubles as an outward direction, so its dot
// product with the face normal tells which way the triangle faces.
Vector3 centroid(const Mesh& m, size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    return (v[i[t]] + v[i[t + 1]] + v[i[t + 2]]) / 3.f;
}

TEST(MeshTest, BoxHasOutwardFaceNormalsAndHalfSizeBounds) {
    auto box = MeshBuilder::box({2, 4, 6});
    // Six faces with four corners of their own give 24 vertices; corners are not shared because
    // each face needs its own normal. Two triangles per face give 6 × 2 × 3 = 36 indices.
    ASSERT_EQ(box->vertexCount(), 24u);
    ASSERT_EQ(box->triangles().size(), 36u);
    expectNear(box->bounds().center, {0, 0, 0});
    expectNear(box->bounds().extents, {1, 2, 3});

    // Taken by value, because the next two calls clear and replace the mesh's normals; a reference
    // would compare the new ones with themselves.
    const auto analytic = box->normals();
    box->setNormals({});
    box->recalculateNormals();
    ASSERT_EQ(box->normals().size(), 24u);
    for (size_t i = 0; i < 24; ++i) {
        const Vector3 n = box->normals()[i];
        const Vector3 p = box->vertices()[i];
        expectNear(n, analytic[i]);
        EXPECT_NEAR(n.magnitude(), 1.f, 1e-5f);
        // One axis-aligned unit normal, on the side of the box the vertex lies on.
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.f, 1e-5f);
        // Dividing by the half sizes turns the box into a cube from -1 to 1. Vertex (1, 2, 3)
        // becomes (1, 1, 1), so its dot product with an outward axis normal is 1; a normal on the
        // opposite side would give -1.
        const Vector3 scaled{p.x / 1, p.y / 2, p.z / 3};
        EXPECT_NEAR(Vector3::dot(n, scaled), 1.f, 1e-5f) << "vertex " << i;
    }
}

TEST(MeshTest, ClosedPrimitivesWindClockwiseSeenFromOutside) {
    // Clockwise from the front in a left-handed frame means cross(b - a, c - a) points out.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
    };
    const Case cases[] = {
        {"box",
         [] {
             return MeshBuilder::box({1, 2, 3});
         }},
        {"sphere", [] { return MeshBuilder::sphere(2, 12, 8); }},
        {"cylinder", [] { return MeshBuilder::cylinder(1, 3, 10); }},
        {"cone",
         [] {
             MeshBuilder b;
             b.addCylinder({}, 1, 0, 2, 8, true);
             return b.build();
         }},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        ASSERT_FALSE(m->triangles().empty()) << c.name;
        for (size_t t = 0; t < m->triangles().size(); t += 3) {
            const Vector3 n = faceNormal(*m, t);
            ASSERT_GT(n.magnitude(), 1e-6f) << c.name << " has a degenerate triangle at " << t;
            // Holds for these cases because each is convex with the origin strictly inside. A
            // shape resting on the origin would give 0 for its base and fail.
            EXPECT_GT(Vector3::dot(n, centroid(*m, t)), 0.f) << c.name << " triangle " << t;
        }
        // Builder normals agree with the winding.
        for (size_t t = 0; t < m->triangles().size(); t += 3) {
            const Vector3 vn = m->normals()[m->triangles()[t]];
            EXPECT_GT(Vector3::dot(vn, faceNormal(*m, t)), 0.f) << c.name << " triangle " << t;
        }
    }
}

TEST(MeshTest, OpenPrimitivesFaceTheirStatedSide) {
    auto quad = MeshBuilder::quad({2, 1});
    auto plane = MeshBuilder::plane({10, 4}, 5, 2);
    // Cells share their corners: 5 × 2 cells need (5 + 1) × (2 + 1) = 18 vertices.
    EXPECT_EQ(plane->vertexCount(), 18u);
    EXPECT_EQ(plane->triangles().size(), 5u * 2u * 6u);
    expectNear(plane->bounds().extents, {5, 0, 2});
    for (size_t t = 0; t < quad->triangles().size(); t += 3)
        expectNear(faceNormal(*quad, t).normalized(), {0, 0, -1});
    for (size_t t = 0; t < plane->triangles().size(); t += 3)
        expectNear(faceNormal(*plane, t).normalized(), {0, 1, 0});
}

TEST(MeshTest, SharedVertexGetsAreaWeightedSmoothNormal) {
    // Two faces meet at the edge (0,0,0)-(0,0,1): one facing +Y (area 1), one facing -X (area 2).
    Mesh m;
    m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, -2, 0}, {0, -2, 1}});
    ASSERT_TRUE(m.setTriangles({0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1}));
    m.recalculateNormals();
    expectNear(m.normals()[2], {0, 1, 0});
    expectNear(m.normals()[4], {-1, 0, 0});
    // Vertex 0 is in all four triangles. Their raw cross products are (0, 1, 0) twice and (-2, 0,
    // 0) twice, which add up to (-4, 2, 0), the direction of (-2, 1, 0). Normalising each face
    // first would give (-1, 1, 0) instead.
    expectNear(m.normals()[0], Vector3{-2, 1, 0}.normalized());
}

TEST(MeshTest, InvalidTrianglesAreRejectedAndSubMeshesShareOneIndexArray) {
    test::Harness h;  // keeps the log lines in the engine's log
    Mesh m("m");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    const uint64_t v0 = m.version();
    EXPECT_FALSE(m.setTriangles({0, 1}));     // not whole triangles
    EXPECT_FALSE(m.setTriangles({0, 1, 4}));  // missing vertex
    // A refused call must leave the version alone, since a higher number would announce a change
    // that did not happen.
    EXPECT_EQ(m.version(), v0);
    EXPECT_TRUE(m.setTriangles({0, 2, 3}, 1));  // sub-mesh 0 stays empty
    EXPECT_TRUE(m.setTriangles({0, 1, 2}, 0));
    ASSERT_EQ(m.subMeshCount(), 2);
    // The array follows sub-mesh order, not call order: filling sub-mesh 0 second puts its indices
    // first and moves the start of sub-mesh 1 from 0 to 3.
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.subMesh(1).indexStart, 3u);
    EXPECT_EQ(m.subMesh(1).indexCount, 3u);
    EXPECT_EQ(m.getTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
    EXPECT_TRUE(m.getTriangles(5).empty());
    EXPECT_GT(m.version(), v0);

    // Fewer vertices than the triangles use: the stale triangles go, nothing reads past the end.
    m.setVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.triangles().empty());
    // Only the indices go here; the sub-mesh slots remain. After a release, new vertices bring the
    // count down to 0 instead, as the next test shows.
    EXPECT_EQ(m.subMeshCount(), 2);
    ASSERT_EQ(h.engine().log().lines().size(), 2u);
    EXPECT_NE(h.engine().log().lines()[0].find("index 4"), std::string::npos);
}

TEST(MeshTest, ADrawOnlyMeshDropsItsArraysButKeepsWhatCullingAndDrawingRead) {
    Mesh m("ground");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.setColors(std::vector<Color32>(4, Color32{10, 20, 30, 255}));
    ASSERT_TRUE(m.setTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(m.setTriangles({0, 2, 3}, 1));
    const Bounds bounds = m.bounds();
    const uint64_t version = m.version();

    m.releaseArrays();  // not marked: an ordinary mesh keeps everything
    EXPECT_TRUE(m.isReadable());
    EXPECT_EQ(m.vertices().size(), 4u);

    m.markNoLongerReadable();
    EXPECT_TRUE(m.isReadable());  // until a renderer has its copy
    m.releaseArrays();
    EXPECT_FALSE(m.isReadable());
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_TRUE(m.colors().empty());
    EXPECT_TRUE(m.triangles().empty());
    // The counts and ranges must outlive the arrays they describe, because a draw call still needs
    // them: 4 vertices, 6 indices, the second range starting at 3.
    EXPECT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(m.indexCount(), 6u);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.subMesh(1).indexStart, 3u);
    EXPECT_EQ(m.version(), version);  // the renderer's copy stays current
    // Both calls find no vertices to work from and must leave the stored bounds as they are;
    // bounds rebuilt from nothing would make culling wrong.
    m.recalculateBounds();
    m.recalculateNormals();
    EXPECT_EQ(m.bounds().center, bounds.center);
    EXPECT_EQ(m.bounds().size(), bounds.size());
    EXPECT_TRUE(m.getTriangles(1).empty());  // nothing read past the dropped indices

    // New vertices make it an ordinary mesh again, without ranges into the dropped indices.
    m.setVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}});
    EXPECT_TRUE(m.isReadable());
    EXPECT_EQ(m.vertexCount(), 3u);
    EXPECT_EQ(m.indexCount(), 0u);
    EXPECT_EQ(m.subMeshCount(), 0);
    EXPECT_TRUE(m.setTriangles({0, 1, 2}));
    EXPECT_EQ(m.indexCount(), 3u);
    EXPECT_GT(m.version(), version);
}

TEST(MeshTest, MeshesOfOneLayoutShareTrianglesUntilOneChangesItsOwn) {
    const auto quad =
        std::make_shared<const std::vector<uint32_t>>(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    Mesh a("a"), b("b");
    for (Mesh* m : {&a, &b}) {
        m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        // Using slot 1 gives the mesh two sub-meshes, so the count of 1 checked below proves that
        // sharing resets the layout as well as the indices.
        ASSERT_TRUE(m->setTriangles({0, 1, 2}, 1));  // replaced by the shared ones
        ASSERT_TRUE(m->shareTriangles(quad));
        // Compares addresses, not contents: equal contents would also pass if each mesh had made a
        // copy.
        EXPECT_EQ(&m->triangles(), quad.get());
        EXPECT_EQ(m->indexCount(), 6u);
        EXPECT_EQ(m->subMeshCount(), 1);
        EXPECT_EQ(m->getTriangles(0), *quad);
    }
    a.recalculateNormals();
    EXPECT_NEAR(std::fabs(a.normals()[2].z), 1.f, 1e-5f);

    // Bad arrays change nothing.
    Mesh c("c");
    c.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(c.setTriangles({0, 1, 2}));
    EXPECT_FALSE(c.shareTriangles(quad)) << "index 3 names no vertex of c";
    EXPECT_FALSE(c.shareTriangles(nullptr));
    EXPECT_FALSE(c.shareTriangles(
        std::make_shared<const std::vector<uint32_t>>(std::vector<uint32_t>{0, 1})));
    EXPECT_EQ(c.triangles(), (std::vector<uint32_t>{0, 1, 2}));

    // A change of a's triangles is a's alone.
    ASSERT_TRUE(a.setTriangles({3, 2, 1}, 1));
    EXPECT_NE(&a.triangles(), quad.get());
    EXPECT_EQ(a.triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 3, 2, 1}));
    EXPECT_EQ(*quad, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(&b.triangles(), quad.get());
    // Adding an empty sub-mesh changes no index, yet it too ends the sharing for b.
    b.setSubMeshCount(2);
    EXPECT_NE(&b.triangles(), quad.get());
    EXPECT_EQ(b.getTriangles(0), *quad);

    // Fewer vertices drop the shared triangles as they drop owned ones; the array stays whole.
    Mesh d("d");
    d.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(d.shareTriangles(quad));
    d.markNoLongerReadable();
    // Gives up only d's hold on the array; quad still owns it here, so its six indices survive
    // while d remembers the count.
    d.releaseArrays();
    EXPECT_EQ(d.indexCount(), 6u);
    EXPECT_TRUE(d.triangles().empty());
    EXPECT_EQ(quad->size(), 6u);
    d.setVertices({{0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(d.indexCount(), 0u);
}

TEST(MeshTest, BuilderPlacesPartsAndKeepsMirroredPartsOutward) {
    MeshBuilder b;
    b.setColor(Color::red());
    // A scale of -1 in X mirrors the box, which would turn its triangles inside out unless their
    // index order is reversed too. The box covers x from 9 to 11.
    b.setTransform(Matrix4::trs({10, 0, 0}, Quaternion::identity(), {-1, 1, 1}));
    b.addBox({}, {2, 2, 2});
    // These settings apply to parts added from here on; the box already added keeps its place, its
    // red colour and sub-mesh 0.
    b.setTransform(Matrix4::identity()).setSubMesh(1).setColor(Color::blue());
    b.addMesh(*MeshBuilder::sphere(1, 8, 6),
              Matrix4::trs({0, 5, 0}, Quaternion::identity(), {1, 1, 1}));
    auto m = b.build("parts");
    ASSERT_EQ(m->subMeshCount(), 2);
    // The bounds join both parts: the sphere gives the lowest x (-1) and the highest y (5 + 1 =
    // 6), the box the highest x (10 + 1 = 11) and the lowest y (-1).
    expectNear(m->bounds().min(), {-1, -1, -1});
    expectNear(m->bounds().max(), {11, 6, 1});
    EXPECT_EQ(m->colors().front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(m->colors().back(), (Color32{0, 0, 255, 255}));
    const SubMesh boxPart = m->subMesh(0);
    for (uint32_t t = boxPart.indexStart; t < boxPart.indexStart + boxPart.indexCount; t += 3)
        EXPECT_GT(Vector3::dot(faceNormal(*m, t), centroid(*m, t) - Vector3{10, 0, 0}), 0.f);
    // The box was added first, so its 24 vertices lead the array. Normals are checked apart from
    // winding, as mirroring could break either one alone.
    for (size_t i = 0; i < 24; ++i)
        EXPECT_GT(Vector3::dot(m->normals()[i], m->vertices()[i] - Vector3{10, 0, 0}), 0.f);
}

TEST(BoundsTest, EncapsulateContainsIntersectsAndTransform) {
    // The corners are passed in swapped order; the extents must still come out positive.
    Bounds b = Bounds::fromMinMax({1, 1, 1}, {-1, -1, -1});
    expectNear(b.extents, {1, 1, 1});
    b.encapsulate(Vector3{3, 0, 0});
    expectNear(b.min(), {-1, -1, -1});
    expectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.contains({3, 1, 1}));
    EXPECT_FALSE(b.contains({3.01f, 0, 0}));

    struct Case {
        Bounds other;
        bool meets;
    };
    const Case cases[] = {
        {Bounds::fromMinMax({3, 1, 1}, {4, 2, 2}), true},  // touching corner
        {Bounds::fromMinMax({3.1f, 0, 0}, {4, 1, 1}), false},
        {Bounds::fromMinMax({0, 0, -5}, {0.5f, 0.5f, 5}), true},  // passes through
        {Bounds::fromMinMax({-5, 2, -5}, {5, 3, 5}), false},      // above
    };
    for (const Case& c : cases) {
        // Asked both ways round, because the answer must not depend on which box is asked. Here b
        // spans (-1, -1, -1) to (3, 1, 1), and faces that just touch count as meeting.
        EXPECT_EQ(b.intersects(c.other), c.meets);
        EXPECT_EQ(c.other.intersects(b), c.meets);
    }

    // A unit cube turned 45 degrees about Y spans sqrt(2) in X and Z.
    const Bounds cube{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    const Bounds turned =
        cube.transformed(Matrix4::trs({5, 0, 0}, Quaternion::euler(0, 45, 0), {1, 2, 1}));
    // Half sizes after the turn: 0.5 × cos 45° + 0.5 × sin 45° ≈ 0.707 in X and Z, and 0.5 × 2 = 1
    // in Y from the scale.
    expectNear(turned.center, {5, 0, 0});
    expectNear(turned.extents, {std::sqrt(0.5f), 1, std::sqrt(0.5f)});
}

}  // namespace
}  // namespace hv
