/*
 * Turns parts given by size, position and facing into geometry on a MeshBuilder that the caller
 * owns. Roofs, decals, windows and blocks with hidden faces go through quad and triangle, which
 * pick the vertex order from an outward direction; plain boxes and cylinders use the builder's own
 * primitives. The transform and colour are held by the builder, so at and color come before the
 * parts they apply to.
 */
#include "content/art/ShapeKit.h"

#include <cmath>

#include "content/art/Palette.h"
#include "engine/math/Mathf.h"

namespace content::art {

using hv::Vector3;

ShapeKit& ShapeKit::at(Vector3 pos, float yawDeg, Vector3 scale) {
    return at(pos, hv::Quaternion::euler(0, yawDeg, 0), scale);
}

ShapeKit& ShapeKit::at(Vector3 pos, hv::Quaternion rot, Vector3 scale) {
    mb_.setTransform(hv::Matrix4::trs(pos, rot, scale));
    return *this;
}

void ShapeKit::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    // Only the sign counts, so outward may be rough and of any length: {0, 1, 1} serves a front
    // roof slope of any pitch. The test uses a, b and c, which must not lie on one line.
    if (Vector3::dot(Vector3::cross(b - a, c - a), outward) >= 0)
        mb_.addQuad(a, b, c, d);
    else
        mb_.addQuad(a, d, c, b);
}

void ShapeKit::triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    Vector3 n = Vector3::cross(b - a, c - a);
    if (Vector3::dot(n, outward) < 0) {
        // Swapping two corners reverses the winding, so the normal is negated with it to keep the
        // two in agreement.
        std::swap(b, c);
        n = -n;
    }
    n = n.normalized();
    const uint32_t i0 = mb_.addVertex(a, n, {0, 0});
    const uint32_t i1 = mb_.addVertex(b, n, {0, 1});
    const uint32_t i2 = mb_.addVertex(c, n, {1, 1});
    mb_.addTriangle(i0, i1, i2);
}

void ShapeKit::block(Vector3 base, Vector3 size) {
    mb_.addBox({base.x, base.y + size.y * 0.5f, base.z}, size);
}

void ShapeKit::block(Vector3 base, Vector3 size, unsigned hidden) {
    const float x0 = base.x - size.x * 0.5f, x1 = base.x + size.x * 0.5f;
    const float z0 = base.z - size.z * 0.5f, z1 = base.z + size.z * 0.5f;
    const float y0 = base.y, y1 = base.y + size.y;
    auto face = [&](Face f, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        if (!(hidden & f)) quad(a, b, c, d, outward);
    };
    face(kBottom, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
    face(kTop, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});
    face(kBack, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1});
    face(kFront, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {0, 0, 1});
    face(kLeft, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {-1, 0, 0});
    face(kRight, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
}

void ShapeKit::gableRoof(float w, float d, float eaveY, float rise, float overhang) {
    const float x = w * 0.5f + overhang, z = d * 0.5f + overhang;
    const float top = eaveY + rise;
    const Vector3 ridgeW{-x, top, 0}, ridgeE{x, top, 0};
    quad({-x, eaveY, z}, {x, eaveY, z}, ridgeE, ridgeW, {0, 1, 1});
    quad({-x, eaveY, -z}, {x, eaveY, -z}, ridgeE, ridgeW, {0, 1, -1});
    // Gable ends, at the wall line.
    const float gx = w * 0.5f, gz = d * 0.5f;
    triangle({-gx, eaveY, -gz}, {-gx, eaveY, gz}, {-gx, top, 0}, {-1, 0, 0});
    triangle({gx, eaveY, -gz}, {gx, eaveY, gz}, {gx, top, 0}, {1, 0, 0});
    // Underside of the overhang, so the roof does not look hollow from below.
    quad({-x, eaveY, z}, {x, eaveY, z}, {x, eaveY, -z}, {-x, eaveY, -z}, {0, -1, 0});
}

void ShapeKit::hipRoof(float w, float d, float eaveY, float rise, float overhang) {
    const float x = w * 0.5f + overhang, z = d * 0.5f + overhang;
    // Half the ridge's length. With w 10, d 6 and overhang 0.5, x is 5.5 and z 3.5, so the ridge
    // runs from -1.2 to 1.2. A footprint no wider than it is deep gives 0: the ridge ends meet and
    // the roof is a pyramid.
    const float ridge = std::max(0.0f, (x - z) * 0.6f);
    const Vector3 r0{-ridge, eaveY + rise, 0}, r1{ridge, eaveY + rise, 0};
    const Vector3 a{-x, eaveY, -z}, b{x, eaveY, -z}, c{x, eaveY, z}, e{-x, eaveY, z};
    quad(e, c, r1, r0, {0, 1, 1});
    quad(a, b, r1, r0, {0, 1, -1});
    triangle(b, c, r1, {1, 1, 0});
    triangle(a, e, r0, {-1, 1, 0});
    quad(a, b, c, e, {0, -1, 0});
}

void ShapeKit::column(Vector3 base, float radius, float height, int segments, float topRadius,
                      bool caps) {
    // The cylinder is placed by its middle, hence the half height. A negative topRadius, the
    // default, means straight sides.
    mb_.addCylinder({base.x, base.y + height * 0.5f, base.z}, radius,
                    topRadius < 0 ? radius : topRadius, height, segments, caps);
}

void ShapeKit::decal(Vector3 c, float w, float d, float yawDeg) {
    const float a = yawDeg * hv::mathf::DEG2RAD;
    // Half the width and half the depth, turned about y: at 90 degrees the width runs along -z and
    // the depth along +x.
    const Vector3 ax{std::cos(a) * w * 0.5f, 0, -std::sin(a) * w * 0.5f};
    const Vector3 az{std::sin(a) * d * 0.5f, 0, std::cos(a) * d * 0.5f};
    quad(c - ax - az, c - ax + az, c + ax + az, c + ax - az, {0, 1, 0});
}

void ShapeKit::windows(Vector3 wallCenter, Vector3 outward, float wallWidth, int count,
                       float height, float winW, float winH) {
    const Vector3 n = outward.normalized();
    const Vector3 along = Vector3::cross(Vector3::up(), n).normalized();
    const Vector3 up = Vector3::up();
    const float gap = wallWidth / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float off = -wallWidth * 0.5f + gap * (static_cast<float>(i) + 0.5f);
        // Taking off wallCenter.y makes height count from y = 0 of the part's space. The 0.03
        // holds the pane in front of the wall so the two do not flicker into each other. Three
        // windows on a width of 6 sit at offsets -2, 0 and 2.
        const Vector3 c = wallCenter + along * off + up * (height - wallCenter.y) + n * 0.03f;
        const Vector3 hx = along * (winW * 0.5f), hy = up * (winH * 0.5f);
        quad(c - hx - hy, c - hx + hy, c + hx + hy, c + hx - hy, n);
    }
}

}  // namespace content::art
