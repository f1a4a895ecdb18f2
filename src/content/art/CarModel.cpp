/*
 * Builds low-poly car meshes from the proportions in a CarShape: the body, its add-on details, a
 * wheel and a roof light bar. The body is two convex profiles, hull and cabin, swept across the
 * car, with boxes laid over them for bumpers, lamps and stripes. Parts on the sides are stacked by
 * small offsets from the half width, and these decide which one covers which. The add functions
 * write into the caller's builder and leave its sub-mesh and colour as last set, so each part must
 * choose its own before drawing. The painted variant builds the body apart and copies it over with
 * the slot colours baked in.
 */
#include "content/art/CarModel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/art/BlockLetters.h"
#include "content/art/ShapeKit.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

namespace {

using hv::Vector3;

/// Flat-shaded triangles turned to face away from a centre point, so convex parts can be
/// listed without minding the winding.
class Facets {
public:
    Facets(hv::MeshBuilder& mb, Vector3 centre) : mb_(mb), centre_(centre) {}

    // Adds one triangle with three vertices of its own, since a shared vertex could not carry a
    // different normal for each facet. The winding and the normal are flipped together when the
    // normal points toward the centre, so the centre must lie inside the part.
    void tri(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = Vector3::cross(b - a, c - a);
        // The length of n is twice the triangle's area, so this drops slivers below about 1e-6,
        // whose normal would have no reliable direction.
        if (n.sqrMagnitude() < 1e-12f) return;
        const Vector3 mid = (a + b + c) / 3.f;
        if (Vector3::dot(n, mid - centre_) < 0) {
            std::swap(b, c);
            n = n * -1.f;
        }
        n = n.normalized();
        const uint32_t i0 = mb_.addVertex(a, n, {0, 0});
        const uint32_t i1 = mb_.addVertex(b, n, {0, 1});
        const uint32_t i2 = mb_.addVertex(c, n, {1, 1});
        mb_.addTriangle(i0, i1, i2);
    }
    void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // Expects the corners in order around a convex outline; with fewer than three nothing is
    // added.
    void fan(const std::vector<Vector3>& p) {
        for (size_t i = 1; i + 1 < p.size(); ++i)
            tri(p[0], p[i], p[i + 1]);
    }

private:
    hv::MeshBuilder& mb_;
    Vector3 centre_;
};

/// One corner of a side profile: z forward, y up, half the width at that corner.
struct ProfilePoint {
    float z, y, halfWidth;
};

/// A convex profile swept across the car: two side faces and one strip per profile edge.
/// `edgeSlot(i)` gives the sub-mesh of the strip from corner i to i + 1 (-1 leaves it out).
template <class SlotFn>
void sweptProfile(hv::MeshBuilder& mb, const std::vector<ProfilePoint>& p, int sideSlot,
                  SlotFn edgeSlot) {
    // The mean of the corners, kept on the car's middle plane. It lies inside any convex profile,
    // which is what lets Facets find the outer side; a dented profile could get facets turned
    // inward.
    Vector3 centre;
    for (const ProfilePoint& q : p)
        centre += Vector3{0, q.y, q.z};
    centre = centre / static_cast<float>(p.size());
    Facets f(mb, centre);
    std::vector<Vector3> left, right;
    for (const ProfilePoint& q : p) {
        left.push_back({-q.halfWidth, q.y, q.z});
        right.push_back({q.halfWidth, q.y, q.z});
    }
    mb.setSubMesh(sideSlot);
    f.fan(left);
    f.fan(right);
    for (size_t i = 0; i < p.size(); ++i) {
        // Wraps round, so the last edge runs from the last corner back to the first.
        const size_t j = (i + 1) % p.size();
        const int slot = edgeSlot(i);
        if (slot < 0) continue;
        mb.setSubMesh(slot);
        f.quad(left[i], right[i], right[j], left[j]);
    }
}

}  // namespace

std::shared_ptr<hv::Mesh> carBodyMesh(const CarShape& s) {
    hv::MeshBuilder mb;
    addCarBody(mb, s);
    return mb.build("PoliceCarBody");
}

void addCarBody(hv::MeshBuilder& mb, const CarShape& s) {
    const float L = s.length * 0.5f;
    const float w = s.width * 0.5f;
    const float b = s.bodyBottom;
    const float t = s.beltLine;
    const float nose = t - s.bonnetDrop;

    mb.setColor(hv::Color::white());
    const std::vector<ProfilePoint> hull = {
        {-L + 0.08f, b, w},  {-L, b + 0.12f, w},   {-L + 0.02f, t - 0.06f, w},
        {-L + 0.25f, t, w},  {s.cabinFront, t, w}, {L - 0.12f, nose, w},
        {L, nose - 0.1f, w}, {L, b + 0.1f, w},     {L - 0.1f, b, w},
    };
    sweptProfile(mb, hull, kSlotPaint, [](size_t) { return kSlotPaint; });

    // The cabin stands 0.06 in from the hull on each side and narrows by the taper toward the
    // roof: with the default width, 0.88 becomes 0.82 at the belt line and 0.70 at the roof.
    const float cw = w - 0.06f;
    const float rw = cw - s.cabinTaper;
    const std::vector<ProfilePoint> cabin = {
        {s.cabinRear, t, cw},
        {s.roofRear, s.roofHeight, rw},
        {s.roofFront, s.roofHeight, rw},
        {s.cabinFront, t, cw},
    };
    // Edges: rear window, roof, windscreen; the foot stands on the hull and is never seen.
    sweptProfile(mb, cabin, kSlotGlass,
                 [](size_t i) { return i == 1 ? kSlotPaint : (i == 3 ? -1 : kSlotGlass); });

    mb.setSubMesh(kSlotDetail);
    mb.setColor(s.trim);
    mb.addBox({0, b + 0.11f, L - 0.02f}, {s.width + 0.04f, 0.22f, 0.18f});
    mb.addBox({0, b + 0.11f, -L + 0.02f}, {s.width + 0.04f, 0.22f, 0.18f});
    mb.addBox({0, nose - 0.22f, L + 0.005f}, {0.7f, 0.14f, 0.03f});
    // The skirts reach from y = 0.25, whatever the body's underside, to 0.01 inside the hull so
    // that no gap shows. With the default underside of 0.42 the box is 0.18 high, from 0.25 to
    // 0.43.
    for (float side : {-1.f, 1.f})
        mb.addBox({side * (w - 0.1f), (0.26f + b) * 0.5f, 0}, {0.12f, b - 0.26f + 0.02f, 1.7f});
    const float stripeLen = s.length - 0.45f;
    const float stripeZ = -0.1f;
    for (float side : {-1.f, 1.f}) {
        if (!s.stripes) break;
        mb.setColor(s.stripe);
        // The outer face lies 0.010 beyond the body side and the inner one 0.002 within it, so the
        // stripe neither floats nor shares a plane with the paint.
        mb.addBox({side * (w + 0.004f), (s.stripeLow + s.stripeHigh) * 0.5f, stripeZ},
                  {0.012f, s.stripeHigh - s.stripeLow, stripeLen});
        mb.setColor(s.stripeAccent);
        // Stands directly on the stripe's upper edge, by default from 0.72 to 0.77.
        mb.addBox({side * (w + 0.006f), s.stripeHigh + 0.025f, stripeZ},
                  {0.012f, 0.05f, stripeLen});
    }

    mb.setSubMesh(kSlotLamps);
    for (float side : {-1.f, 1.f}) {
        mb.setColor(s.headlight);
        mb.addBox({side * (w - 0.26f), nose - 0.14f, L + 0.004f}, {0.36f, 0.12f, 0.03f});
    }
    mb.setSubMesh(s.tailLampSlot);
    for (float side : {-1.f, 1.f}) {
        mb.setColor(s.taillight);
        mb.addBox({side * (w - 0.22f), t - 0.16f, -L - 0.004f}, {0.32f, 0.12f, 0.03f});
    }
}

void addPaintedCarBody(hv::MeshBuilder& mb, const CarShape& s, hv::Color paint,
                       const std::function<Vector3(Vector3)>& bend) {
    // Built in the car's own frame, so `bend` sees untransformed coordinates. Facets meeting at a
    // corner hold separate copies of it, so `bend` must give equal results for equal points or the
    // seams open.
    const std::shared_ptr<hv::Mesh> body = carBodyMesh(s);
    // Indexed by CarBodySlot. White keeps the vertex colours of the detail and lamp slots, while
    // the white hull and cabin take on the paint and the glass colour.
    const hv::Color slotColour[] = {paint, hv::Color::white(), s.glass, hv::Color::white(),
                                    hv::Color::white()};
    const auto& v = body->vertices();
    const auto& c = body->colors();
    for (int slot = 0; slot < body->subMeshCount(); ++slot) {
        const hv::Color k = slotColour[std::min<size_t>(static_cast<size_t>(slot), 4)];
        const std::vector<uint32_t> tris = body->getTriangles(slot);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Vector3 p[3];
            for (int i = 0; i < 3; ++i)
                p[i] = bend ? bend(v[tris[t + i]]) : v[tris[t + i]];
            // The normal comes from the moved corners, because bending tilts the facet; triangles
            // that the bend has collapsed are skipped.
            const Vector3 n = Vector3::cross(p[1] - p[0], p[2] - p[0]);
            if (n.sqrMagnitude() < 1e-12f) continue;
            uint32_t idx[3];
            for (int i = 0; i < 3; ++i) {
                const hv::Color vc = c.empty() ? hv::Color::white() : c[tris[t + i]].toColor();
                mb.setColor({vc.r * k.r, vc.g * k.g, vc.b * k.b, 1});
                idx[i] = mb.addVertex(p[i], n.normalized(), {0, 0});
            }
            mb.addTriangle(idx[0], idx[1], idx[2]);
        }
    }
}

void addDoorSeams(hv::MeshBuilder& mb, const CarShape& s, std::initializer_list<float> seams) {
    mb.setSubMesh(kSlotDetail);
    const float w = s.width * 0.5f;
    for (float side : {-1.f, 1.f}) {
        for (float z : seams) {
            mb.setColor({0.05f, 0.05f, 0.06f, 1});
            // Spans from 0.10 above the underside to 0.02 below the belt line, by default 0.52 to
            // 0.90. Its face is 0.008 out, behind the stripe's 0.010, so the stripe runs unbroken
            // across it.
            mb.addBox({side * (w + 0.003f), (s.bodyBottom + s.beltLine) * 0.5f + 0.04f, z},
                      {0.01f, s.beltLine - s.bodyBottom - 0.12f, 0.02f});
            mb.setColor({0.7f, 0.72f, 0.74f, 1});
            // Centred 0.28 from the seam toward the tail, and by default at 0.80 to 0.84, clear of
            // the accent line that ends at 0.77.
            mb.addBox({side * (w + 0.006f), s.beltLine - 0.1f, z - 0.28f}, {0.015f, 0.04f, 0.14f});
        }
    }
}

void addMirrors(hv::MeshBuilder& mb, const CarShape& s) {
    mb.setSubMesh(kSlotPaint);
    mb.setColor(hv::Color::white());
    const float w = s.width * 0.5f;
    for (float side : {-1.f, 1.f})
        mb.addBox({side * (w + 0.08f), s.beltLine + 0.12f, s.cabinFront - 0.1f},
                  {0.14f, 0.12f, 0.08f});
}

void addWheelArches(hv::MeshBuilder& mb, const CarShape& s, std::initializer_list<float> axles,
                    float radius) {
    constexpr int kSteps = 6;
    const float w = s.width * 0.5f;
    const float inner = radius + 0.04f, outer = radius + 0.12f;
    const float lip = 0.05f;  // how far the flare stands out of the side
    // The arch runs down to the body's underside on both sides of the wheel.
    const float reach = std::acos(std::clamp((s.bodyBottom - radius) / outer, -0.95f, 0.95f));
    ShapeKit k(mb);
    mb.setSubMesh(kSlotDetail);
    for (float z : axles) {
        for (float side : {-1.f, 1.f}) {
            const Vector3 out{side, 0, 0};
            // Angle 0 is straight up and positive angles lean toward the nose; at r = 0 every
            // angle gives the wheel's centre, so the well's quads are really triangles.
            auto ring = [&](float r, float a, float x) {
                return Vector3{x, radius + r * std::cos(a), z + r * std::sin(a)};
            };
            for (int i = 0; i < kSteps; ++i) {
                const float a0 = -reach + 2 * reach * static_cast<float>(i) / kSteps;
                const float a1 = -reach + 2 * reach * static_cast<float>(i + 1) / kSteps;
                const float xs = side * (w + 0.004f), xl = side * (w + lip);
                // The well: dark from the wheel's centre out to the lip.
                k.color({0.03f, 0.03f, 0.035f, 1});
                k.quad(ring(0, a0, xs), ring(inner, a0, xs), ring(inner, a1, xs), ring(0, a1, xs),
                       out);
                // The lip's face and its outer rim back onto the body.
                k.color(s.trim);
                k.quad(ring(inner, a0, xl), ring(outer, a0, xl), ring(outer, a1, xl),
                       ring(inner, a1, xl), out);
                // The direction from the wheel's centre through the middle of this step, not of
                // unit length. The outer rim faces along it and the inner rim against it.
                const Vector3 mid = ring(outer, 0.5f * (a0 + a1), 0) - Vector3{0, radius, z};
                k.quad(ring(outer, a0, xl), ring(outer, a0, side * w), ring(outer, a1, side * w),
                       ring(outer, a1, xl), mid);
                k.quad(ring(inner, a0, xl), ring(inner, a0, side * w), ring(inner, a1, side * w),
                       ring(inner, a1, xl), -mid);
            }
        }
    }
}

void addDoorLettering(hv::MeshBuilder& mb, const CarShape& s, std::string_view text,
                      float centreZ) {
    mb.setSubMesh(kSlotDetail);
    mb.setColor(s.lettering);
    const float w = s.width * 0.5f;
    const float y = (s.stripeLow + s.stripeHigh) * 0.5f;
    BlockText t;
    // Five cells fill 80 percent of the stripe's height: 0.12 by default gives cells of 0.0192 and
    // letters 0.096 high.
    t.cell = (s.stripeHigh - s.stripeLow) * 0.8f / 5;
    for (float side : {-1.f, 1.f}) {
        // Seen from outside, the right side reads toward the nose and the left toward the tail.
        t.along = {0, 0, side};
        t.outward = {side, 0, 0};
        // At 0.012 out, the letters lie 0.002 in front of the stripe's face.
        t.add(mb, text, {side * (w + 0.012f), y, centreZ});
    }
}

std::shared_ptr<hv::Mesh> wheelMesh(float radius, float width, hv::Color tyre, hv::Color rim) {
    hv::MeshBuilder mb;
    // Built upright, then laid on its side: roll 90 turns +y into -x.
    mb.setTransform(hv::Matrix4::trs({}, hv::Quaternion::euler(0, 0, 90), hv::Vector3::one()));
    mb.setColor(tyre);
    mb.addCylinder({}, radius, radius, width, 12, true);
    mb.setColor(rim);
    mb.addCylinder({}, radius * 0.62f, radius * 0.62f, width + 0.012f, 12, true);
    mb.setColor({0.25f, 0.26f, 0.28f, 1});
    mb.addCylinder({}, radius * 0.18f, radius * 0.18f, width + 0.03f, 8, true);
    // Two dark spokes on each face show the wheel turning.
    for (float face : {-1.f, 1.f}) {
        for (float angle : {0.f, 90.f}) {
            // Replaces the roll used for the cylinders, so the spokes are given directly with x as
            // the axle. Their outer face is 0.011 beyond the tyre's, between the rim at 0.006 and
            // the hub at 0.015.
            mb.setTransform(hv::Matrix4::trs({face * (width * 0.5f + 0.008f), 0, 0},
                                             hv::Quaternion::euler(angle, 0, 0),
                                             hv::Vector3::one()));
            mb.addBox({}, {0.006f, radius * 1.1f, radius * 0.12f});
        }
    }
    return mb.build("Wheel");
}

std::shared_ptr<hv::Mesh> lightBarMesh(float width) {
    hv::MeshBuilder mb;
    mb.setSubMesh(0);
    // Two mounting feet reach down into the roof so that the bar stands on it, a light housing
    // over them, and a dark top cap over the lenses.
    mb.setColor({0.1f, 0.1f, 0.11f, 1});
    for (float x : {-1.f, 1.f})
        mb.addBox({x * (width * 0.5f - 0.12f), 0.02f, 0}, {0.1f, 0.08f, 0.36f});
    mb.setColor({0.55f, 0.56f, 0.58f, 1});
    mb.addBox({0, 0.075f, 0}, {width, 0.05f, 0.32f});
    mb.setColor({0.14f, 0.14f, 0.15f, 1});
    mb.addBox({0, 0.215f, 0}, {width - 0.04f, 0.03f, 0.28f});
    // These two sub-meshes are the bar's own, housing 0 and lenses 1, and do not follow
    // CarBodySlot.
    mb.setSubMesh(1);
    // Each coloured lens runs from 0.1 off the middle to 0.02 short of the bar's end, flush with
    // the cap: a width of 1.2 gives 0.48, from 0.10 to 0.58. The width must exceed 0.24 for the
    // lenses to have any length.
    const float lens = width * 0.5f - 0.12f;
    mb.setColor({0.95f, 0.08f, 0.06f, 1});
    mb.addBox({-(0.1f + lens * 0.5f), 0.15f, 0}, {lens, 0.1f, 0.26f});
    mb.setColor({0.1f, 0.25f, 1.0f, 1});
    mb.addBox({0.1f + lens * 0.5f, 0.15f, 0}, {lens, 0.1f, 0.26f});
    mb.setColor({0.92f, 0.92f, 0.9f, 1});
    mb.addBox({0, 0.145f, 0}, {0.18f, 0.09f, 0.22f});
    return mb.build("LightBar");
}

}  // namespace content::art
