/*
 * Turns a collider's shape description and world scale into a Bullet collision shape. buildShape
 * drops what the collider held, records the scale and body kind it is building for, then branches
 * on the shape kind, with boxes and capsules made by helpers. Signs of the scale are dropped
 * first, so a mirrored transform gives the same sizes as a plain one. A false result leaves the
 * collider with no shape.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsState.h"

namespace hv::detail {

namespace {

Vector3 absolute(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

constexpr float kMinExtent = 1e-3f;

btCollisionShape* makeBox(const ShapeDesc& d, const Vector3& s) {
    Vector3 half = Vector3::scale(absolute(d.size), s) * 0.5f;
    half = Vector3::max(half, {kMinExtent, kMinExtent, kMinExtent});
    auto* box = new btBoxShape(toBt(half));
    // Bullet keeps its margin inside the extents; small boxes need a smaller one.
    float smallest = std::min({half.x, half.y, half.z});
    // The margin stops growing at 0.04, reached once the smallest half extent is 0.2. A box of
    // side 0.2 has half extent 0.1 and gets a margin of 0.02.
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

btCollisionShape* makeCapsule(const ShapeDesc& d, const Vector3& s) {
    int axis = std::clamp(d.axis, 0, 2);
    // The radius follows the larger of the two scales across the axis, the height the one along
    // it. With axis 1 and scale (2, 3, 1), the radius doubles and the height triples.
    float radial =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    float r = std::max(kMinExtent, std::fabs(d.radius) * radial);
    // The described height includes both round caps, while Bullet wants only the cylinder between
    // them. Height 2 with radius 0.5 leaves 1; height 0.5 would go negative, so it becomes 0 and
    // the capsule is a ball.
    float cylinder = std::max(0.f, std::fabs(d.height) * s[axis] - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

}  // namespace

bool WorldState::buildShape(ColliderState& cs, const Vector3& lossyScale, bool dynamicBody) {
    // The shape goes before the mesh interface because a Bullet triangle mesh shape keeps a raw
    // pointer to its interface.
    cs.shape.reset();
    cs.meshInterface.reset();
    cs.shapeOffset = {};
    cs.builtScale = lossyScale;
    cs.builtForDynamic = dynamicBody;
    const ShapeDesc& d = cs.desc;
    const Vector3 s = absolute(lossyScale);
    btCollisionShape* shape = nullptr;
    switch (d.kind) {
        case ShapeKind::None:
            return false;
        case ShapeKind::Box:
            shape = makeBox(d, s);
            break;
        case ShapeKind::Sphere:
            shape = new btSphereShape(
                std::max(kMinExtent, std::fabs(d.radius) * std::max({s.x, s.y, s.z})));
            break;
        case ShapeKind::Capsule:
            shape = makeCapsule(d, s);
            break;
        case ShapeKind::Mesh: {
            const CollisionMesh* m = d.mesh.get();
            if (!m || m->vertices.empty() || m->indices.size() < 3) return false;
            // Bullet's triangle mesh shape is meant for static geometry, so a dynamic body gets
            // the convex hull even if the description did not ask for one. Points are scaled as
            // they are added, and the bounds are computed once after the loop instead of per
            // point.
            if (d.convex || dynamicBody) {
                auto* hull = new btConvexHullShape();
                for (const Vector3& v : m->vertices)
                    hull->addPoint(toBt(Vector3::scale(v, s)), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                shape = hull;
            } else {
                // Bullet does not check indices itself, so one past the vertices would make it
                // read outside the array. Checking before the first allocation means the early
                // return has nothing to free.
                for (uint32_t i : m->indices)
                    if (i >= m->vertices.size()) return false;
                // Bullet reads the vertex and index arrays in place, so the mesh must outlive the
                // shape and stay unchanged.
                auto* mesh = new btTriangleIndexVertexArray(
                    static_cast<int>(m->indices.size() / 3),
                    reinterpret_cast<int*>(const_cast<uint32_t*>(m->indices.data())),
                    3 * static_cast<int>(sizeof(uint32_t)), static_cast<int>(m->vertices.size()),
                    const_cast<btScalar*>(&m->vertices[0].x), static_cast<int>(sizeof(Vector3)));
                // Must come before the shape is constructed, since its bounding tree is built
                // there from the scaled vertices.
                mesh->setScaling(toBt(s));
                cs.meshInterface.reset(mesh);
                shape = new btBvhTriangleMeshShape(mesh, true, true);
            }
            break;
        }
        case ShapeKind::Heightfield: {
            const Heightfield* f = d.field.get();
            if (!f || !f->valid()) return false;
            auto [lo, hi] = std::minmax_element(f->heights.begin(), f->heights.end());
            auto* hf = new btHeightfieldTerrainShape(f->samplesX, f->samplesZ, f->heights.data(),
                                                     *lo, *hi, 1, false);
            // Bullet spaces samples one unit apart, so the scale is the real cell size: 51 samples
            // over 100 units give 2. The valid() check rules out a division by zero.
            hf->setLocalScaling(btVector3(f->sizeX / float(f->samplesX - 1) * s.x, s.y,
                                          f->sizeZ / float(f->samplesZ - 1) * s.z));
            // Bullet centres the grid on its bounding box; our grid starts at its corner.
            cs.shapeOffset = {f->sizeX * 0.5f * s.x, (*lo + *hi) * 0.5f * s.y,
                              f->sizeZ * 0.5f * s.z};
            shape = hf;
            break;
        }
    }
    cs.shape.reset(shape);
    return shape != nullptr;
}

}  // namespace hv::detail
