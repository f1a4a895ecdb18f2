#include "content/art/FarCarModel.h"

#include <cmath>
#include <vector>

#include "content/art/ShapeKit.h"

namespace content::art {

namespace {

using hv::Color;
using hv::Vector3;

Color times(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// A flat polygon whose corners every one can be seen from the first (a convex one, or a car's
/// side with a step in its top), its front toward `outward`; the corners are shared by its
/// triangles, so a face of n corners costs n vertices.
void polygon(hv::MeshBuilder& mb, const std::vector<Vector3>& p, Vector3 outward) {
    Vector3 n;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector3 &a = p[i], &b = p[(i + 1) % p.size()];
        n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                     (a.x - b.x) * (a.y + b.y)};
    }
    if (n.sqrMagnitude() < 1e-12f) return;
    const bool flip = Vector3::dot(n, outward) < 0;
    n = (flip ? n * -1.f : n).normalized();
    std::vector<uint32_t> at;
    for (const Vector3& q : p)
        at.push_back(mb.addVertex(q, n, {0, 0}));
    for (size_t i = 1; i + 1 < at.size(); ++i) {
        // Corners in a line along one edge make no triangle.
        if (Vector3::cross(p[i] - p[0], p[i + 1] - p[0]).sqrMagnitude() < 1e-10f) continue;
        if (flip)
            mb.addTriangle(at[0], at[i + 1], at[i]);
        else
            mb.addTriangle(at[0], at[i], at[i + 1]);
    }
}

/// One corner of a side profile: z forward, y up, half the width at that corner.
struct Corner {
    float z, y, halfWidth;
};

/// Where a strip of a swept profile goes: the builder and its colour, or nowhere.
struct Strip {
    hv::MeshBuilder* mb = nullptr;
    Color color = Color::white();
};

/// A profile swept across the car: both side faces into `side`, the strip from corner i to
/// i + 1 wherever `strip(i)` says.
template <class StripFn>
void swept(const std::vector<Corner>& p, const Strip& side, StripFn strip) {
    Vector3 centre;
    for (const Corner& q : p)
        centre += Vector3{0, q.y, q.z};
    centre = centre / static_cast<float>(p.size());
    std::vector<Vector3> left, right;
    for (const Corner& q : p) {
        left.push_back({-q.halfWidth, q.y, q.z});
        right.push_back({q.halfWidth, q.y, q.z});
    }
    side.mb->setColor(side.color);
    polygon(*side.mb, left, Vector3::left());
    polygon(*side.mb, right, Vector3::right());
    for (size_t i = 0; i < p.size(); ++i) {
        const Strip s = strip(i);
        if (!s.mb) continue;
        const size_t j = (i + 1) % p.size();
        const Vector3 mid = (left[i] + right[j]) * 0.5f;
        s.mb->setColor(s.color);
        ShapeKit(*s.mb).quad(left[i], right[i], right[j], left[j], mid - centre);
    }
}

}  // namespace

void addFarLamp(FarCarParts& parts, Color lamp, LampLevels level, Vector3 at, float w, float h,
                float facing) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    auto lens = [&](hv::MeshBuilder& mb, float z) {
        ShapeKit(mb).quad({at.x - hw, at.y - hh, z}, {at.x - hw, at.y + hh, z},
                          {at.x + hw, at.y + hh, z}, {at.x + hw, at.y - hh, z}, {0, 0, facing});
    };
    parts.trim.setColor(times(lamp, level.off));
    lens(parts.trim, at.z);
    parts.lamps.setColor(times(lamp, level.on));
    lens(parts.lamps, at.z + facing * 0.008f);
}

void FarCarParts::setTransform(const hv::Matrix4& m) {
    paint.setTransform(m);
    trim.setTransform(m);
    lamps.setTransform(m);
}

void addFarCarBody(FarCarParts& parts, const CarShape& s, const FarBed& bed) {
    const float L = s.length * 0.5f, w = s.width * 0.5f;
    const float b = s.bodyBottom, t = s.beltLine, nose = t - s.bonnetDrop;
    const float bumper = b + 0.22f;
    std::vector<Corner> hull = {{-L, b, w}, {-L, bumper, w}};
    if (bed.wall > 0) {
        hull.push_back({-L, t + bed.wall, w});
        hull.push_back({bed.front, t + bed.wall, w});
        hull.push_back({s.cabinRear, t, w});
    } else {
        hull.push_back({-L, t - 0.04f, w});
        hull.push_back({-L + 0.2f, t, w});
    }
    hull.insert(hull.end(), {{s.cabinFront, t, w},
                             {L - 0.1f, nose, w},
                             {L, nose - 0.1f, w},
                             {L, bumper, w},
                             {L, b, w}});
    const Strip paint{&parts.paint, Color::white()}, trim{&parts.trim, s.trim};
    const size_t last = hull.size() - 1;
    const size_t bedTop = bed.wall > 0 ? 2 : last;
    swept(hull, paint, [&](size_t i) {
        if (i == last) return Strip{};  // the underside
        if (i == 0 || i == last - 1) return trim;
        if (i == bedTop) return Strip{&parts.trim, bed.lining};
        return paint;
    });

    const float cw = w - 0.06f, rw = cw - s.cabinTaper;
    const std::vector<Corner> cabin = {{s.cabinRear, t, cw},
                                       {s.roofRear, s.roofHeight, rw},
                                       {s.roofFront, s.roofHeight, rw},
                                       {s.cabinFront, t, cw}};
    const Strip glass{&parts.trim, s.glass};
    // Rear window, roof, windscreen; the foot stands on the hull.
    swept(cabin, glass, [&](size_t i) { return i == 1 ? paint : i == 3 ? Strip{} : glass; });

    const LampBrightness& k = kTrafficLampBrightness;
    // The headlights just under the nose's edge, the tail lights under the boot's.
    for (float side : {-1.f, 1.f}) {
        addFarLamp(parts, s.headlight, {k.headOff, k.headOn},
                   {side * (w - 0.26f), nose - 0.16f, L + 0.004f}, 0.36f, 0.12f, 1);
        addFarLamp(parts, s.taillight, {k.tailOff, k.tailOn},
                   {side * (w - 0.22f), t - 0.16f, -L - 0.004f}, 0.32f, 0.12f, -1);
    }
}

void addFarBox(hv::MeshBuilder& mb, Vector3 c, Vector3 size) {
    ShapeKit k(mb);
    const Vector3 h = size * 0.5f;
    const Vector3 lo = c - h, hi = c + h;
    k.quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z},
           Vector3::up());
    for (float side : {-1.f, 1.f}) {
        const float x = side < 0 ? lo.x : hi.x, z = side < 0 ? lo.z : hi.z;
        k.quad({x, lo.y, lo.z}, {x, hi.y, lo.z}, {x, hi.y, hi.z}, {x, lo.y, hi.z}, {side, 0, 0});
        k.quad({lo.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}, {hi.x, lo.y, z}, {0, 0, side});
    }
}

void addFarWheels(FarCarParts& parts, float radius, float width,
                  const std::array<Vector3, 4>& centres) {
    const Color tyre{0.07f, 0.07f, 0.07f, 1}, rim{0.72f, 0.74f, 0.76f, 1};
    hv::MeshBuilder& mb = parts.trim;
    for (const Vector3& c : centres) {
        const float out = c.x < 0 ? -1.f : 1.f;
        const float face = c.x + out * width * 0.5f;
        // Six corners from the bottom round the front, one standing on the ground.
        auto corner = [&](int i, float r, float x) {
            const float a = static_cast<float>(i) * 3.14159265f / 3;
            return Vector3{x, c.y - r * std::cos(a), c.z + r * std::sin(a)};
        };
        const float inner = c.x - out * width * 0.5f;
        std::vector<Vector3> cap, back, hub;
        for (int i = 0; i < 6; ++i) {
            cap.push_back(corner(i, radius, face));
            back.push_back(corner(i, radius, inner));
            hub.push_back(corner(i, radius * 0.62f, face + out * 0.012f));
        }
        mb.setColor(tyre);
        polygon(mb, cap, {out, 0, 0});
        // Seen under the car from the other side, the wheel is solid too.
        polygon(mb, back, {-out, 0, 0});
        // The treads below the body: under the front and back, and the upright faces.
        for (int i : {0, 1, 4, 5}) {
            const Vector3 a = corner(i, radius, face), b = corner(i + 1, radius, face);
            const Vector3 mid = (a + b) * 0.5f;
            ShapeKit(mb).quad(a, b, {inner, b.y, b.z}, {inner, a.y, a.z},
                              {0, mid.y - c.y, mid.z - c.z});
        }
        mb.setColor(rim);
        polygon(mb, hub, {out, 0, 0});
    }
}

std::shared_ptr<hv::Mesh> bakeFarCar(const hv::Mesh& paintPart, const hv::Mesh& trimPart,
                                     Color paint) {
    hv::MeshBuilder mb;
    mb.setColor(paint);
    mb.addMesh(paintPart);
    mb.setColor(Color::white());
    mb.addMesh(trimPart);
    return mb.build("FarCar");
}

}  // namespace content::art
