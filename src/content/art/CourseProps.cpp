/*
 * Builds the obstacle-course props as vertex-coloured meshes, plus a plain collision mesh for the
 * ramp. Each mesh function makes its own MeshBuilder, draws into it through a ShapeKit and returns
 * the built result, so no call depends on an earlier one. A colour set on the kit holds for the
 * shapes that follow until another is set, which makes the order of colour and shape calls matter.
 */
#include "content/art/CourseProps.h"

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"

namespace content::art::course {

using hv::Color;
using hv::Vector3;
namespace p = palette;

namespace {
constexpr Color kBarrelRed{0.78f, 0.14f, 0.1f, 1};
constexpr Color kTyre{0.09f, 0.09f, 0.1f, 1};
constexpr Color kTyreInside{0.03f, 0.03f, 0.03f, 1};
constexpr Color kBanner{0.12f, 0.3f, 0.7f, 1};
constexpr Color kDeck{0.55f, 0.55f, 0.53f, 1};
constexpr Color kGrip{0.3f, 0.3f, 0.3f, 1};
constexpr Color kChevronYellow{0.98f, 0.8f, 0.12f, 1};
}  // namespace

// The body is a plain red drum, and the trim is laid over it as slightly wider columns. At the
// body's own radius their surfaces would coincide with it and flicker.
std::shared_ptr<hv::Mesh> barrel() {
    hv::MeshBuilder b;
    ShapeKit k(b);
    const float r = kBarrelRadius, h = kBarrelHeight;
    k.at({}).color(kBarrelRed).column({}, r, h, 12);
    // Rolling hoops stand proud of the body; the white bands between them catch the eye.
    k.color(p::kLineWhite);
    for (float y : {0.28f, 0.62f})
        k.column({0, y, 0}, r + 0.012f, 0.09f, 12);
    k.color(shade(kBarrelRed, 0.7f));
    // These rims stand prouder than the white hoops, 0.02 against 0.012. The upper one starts at
    // 0.85, just under the top at 0.95.
    for (float y : {0.06f, h - 0.1f})
        k.column({0, y, 0}, r + 0.02f, 0.04f, 12);
    // The lid and the small off-centre cap are stacked above h, so the drawn drum ends at 0.95 +
    // 0.015 + 0.03 = 0.995, a little over kBarrelHeight.
    k.color(p::kMetalDark).column({0, h, 0}, r - 0.05f, 0.015f, 12);
    k.color(p::kBlack).column({r * 0.45f, h + 0.015f, 0}, 0.06f, 0.03f, 6);
    return b.build("Barrel");
}

std::shared_ptr<hv::Mesh> tyreStack(bool painted) {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // Each tyre takes a third of the stack, 0.26 of 0.78. The top one therefore starts at 0.52,
    // and its painted band covers 0.624 to 0.702.
    const float layer = kTyreStackHeight / 3;
    for (int i = 0; i < 3; ++i) {
        const float y = layer * static_cast<float>(i);
        const bool top = i == 2;
        // A hair narrower at the sidewalls, so the three tyres read apart.
        k.at({}).color(painted && top ? p::kSignRed : kTyre);
        k.column({0, y, 0}, kTyreRadius - 0.04f, layer, 10, kTyreRadius);
        if (painted && top)
            k.color(p::kLineWhite)
                .column({0, y + layer * 0.4f, 0}, kTyreRadius + 0.01f, layer * 0.3f, 10);
    }
    // The hole down the middle.
    k.color(kTyreInside).column({0, kTyreStackHeight, 0}, kTyreRadius * 0.55f, 0.01f, 10);
    return b.build("TyreStack");
}

// The origin is the middle of the low edge. `length` must not be zero, because the side heights
// are divided by it.
std::shared_ptr<hv::Mesh> ramp(float width, float length, float height) {
    hv::MeshBuilder b;
    ShapeKit k(b);
    const float x = width / 2;
    // Deck from the ground at z = 0 up to `height` at z = length.
    const Vector3 a{-x, 0, 0}, bb{x, 0, 0}, c{x, height, length}, d{-x, height, length};
    const Vector3 up = Vector3::cross(c - bb, a - bb);
    k.at({}).color(kDeck).quad(a, bb, c, d, up);
    k.color(kGrip);
    constexpr int kStrips = 5;
    for (int i = 0; i < kStrips; ++i) {
        // Each strip fills the middle 30 percent of its fifth of the deck: the first runs from
        // 0.07 to 0.13 of the way up, the last from 0.87 to 0.93.
        const float t0 = (static_cast<float>(i) + 0.35f) / kStrips;
        const float t1 = (static_cast<float>(i) + 0.65f) / kStrips;
        const Vector3 lift = up.normalized() * 0.01f;
        k.quad(a + (d - a) * t0 + lift, bb + (c - bb) * t0 + lift, bb + (c - bb) * t1 + lift,
               a + (d - a) * t1 + lift, up);
    }
    // Sides in chevrons, alternating yellow and black, and the open back in black.
    constexpr int kChevrons = 6;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kChevrons; ++i) {
            // Each band is cut off by the slope, so its top edge follows height * z / length. With
            // length 3 and height 1.2, band 2 spans z 1 to 1.5 and its top climbs from 0.4 to 0.6.
            // Band 0 starts at zero height and is really a triangle.
            const float z0 = length * static_cast<float>(i) / kChevrons;
            const float z1 = length * static_cast<float>(i + 1) / kChevrons;
            k.color(i % 2 == 0 ? kChevronYellow : p::kBlack);
            k.quad({side * x, 0, z0}, {side * x, 0, z1}, {side * x, height * z1 / length, z1},
                   {side * x, height * z0 / length, z0}, {side, 0, 0});
        }
    }
    k.color(p::kBlack).quad({-x, 0, length}, {x, 0, length}, {x, height, length},
                            {-x, height, length}, {0, 0, 1});
    return b.build("Ramp");
}

// Uses the same corner positions as ramp(), so both need the same three sizes or cars will hit
// something other than what is drawn. The back is closed here, and the underside at y = 0 has no
// triangles.
std::shared_ptr<const hv::CollisionMesh> rampCollision(float width, float length, float height) {
    auto m = std::make_shared<hv::CollisionMesh>();
    const float x = width / 2;
    // The index list refers to these corners by position: 0 and 1 are the low edge, 2 and 3 the
    // top edge, 4 and 5 the ground below it. Reordering them means rewriting the indices.
    m->vertices = {{-x, 0, 0},           {x, 0, 0},       {x, height, length},
                   {-x, height, length}, {-x, 0, length}, {x, 0, length}};
    m->indices = {0, 1, 2, 0, 2, 3,   // deck
                  4, 3, 2, 4, 2, 5,   // back
                  0, 3, 4, 1, 5, 2};  // sides
    return m;
}

std::shared_ptr<hv::Mesh> gate(float gap, float height) {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // Posts are centred half their own width outside the gap, which leaves the full `gap` clear
    // between their inner faces. For a gap of 5 the centres lie at 2.675 and the inner faces at
    // 2.5.
    const float half = gap / 2 + kGatePostSize / 2;
    constexpr int kBands = 6;
    const float band = height / kBands;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kBands; ++i) {
            k.at({}).color(i % 2 == 0 ? p::kSignRed : p::kLineWhite);
            k.block({side * half, band * static_cast<float>(i), 0},
                    {kGatePostSize, band, kGatePostSize});
        }
        k.color(p::kMetalDark).block({side * half, 0, 0}, {0.6f, 0.08f, 0.6f});
    }
    // The banner with a chequered edge top and bottom.
    const float w = gap + 2 * kGatePostSize;
    k.color(kBanner).block({0, height - 0.9f, 0}, {w, 0.8f, 0.12f});
    constexpr int kChecks = 12;
    const float cw = w / kChecks;
    for (int i = 0; i < kChecks; ++i) {
        const float cx = -w / 2 + cw * (static_cast<float>(i) + 0.5f);
        for (int row = 0; row < 2; ++row) {
            // Adding the row to the column shifts the second row by one check, so the colours
            // alternate both across and down.
            const bool white = (i + row) % 2 == 0;
            k.color(white ? p::kLineWhite : p::kBlack);
            // The checks are 0.13 deep against the banner's 0.12, so where they overlap it they
            // stand 0.005 proud on each face instead of sharing its plane.
            k.block({cx, height - 0.1f - 0.1f * static_cast<float>(row), 0}, {cw, 0.1f, 0.13f});
        }
    }
    return b.build("Gate");
}

std::shared_ptr<hv::Mesh> groundArrow(float size) {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // For size 2 the arms reach 0.9 to each side and are 0.6 long in z, which puts the tip at z =
    // 1 and the inner notch at 0.4.
    const float w = size * 0.45f, t = size * 0.3f;
    k.at({}).color(kChevronYellow);
    // Two arms of a chevron meeting at the tip (+z).
    const Vector3 tip{0, 0, size / 2}, tipIn{0, 0, size / 2 - t};
    const Vector3 l{-w, 0, -size / 2}, lIn{-w, 0, -size / 2 + t};
    const Vector3 r{w, 0, -size / 2}, rIn{w, 0, -size / 2 + t};
    // Both arms share the edge from tip to tipIn, so they meet without a gap or an overlap. The
    // shape has no thickness and lies exactly at y = 0.
    k.quad(l, lIn, tipIn, tip, {0, 1, 0});
    k.quad(tip, tipIn, rIn, r, {0, 1, 0});
    return b.build("GroundArrow");
}

}  // namespace content::art::course
