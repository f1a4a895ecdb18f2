/*
 * Assembles the mills, flag and wind instruments from simple solids, one mesh per function. Each
 * function owns its builder and kit, and the kit's placement and colour hold until set again. A
 * block or column is given by its base, a box by its centre, which decides how the offsets below
 * are worked out. Sails, wheel and cups are modelled around their own axes, apart from the parts
 * that carry them, so they can turn.
 */
#include "content/art/MillModels.h"

#include <cmath>

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

using hv::Quaternion;
using hv::Vector3;
namespace p = palette;

namespace {

// A full turn in radians, for sin and cos; Quaternion::euler takes degrees, hence the RAD2DEG
// factors.
constexpr float kTau = 2 * hv::mathf::PI;

}  // namespace

std::shared_ptr<hv::Mesh> MillModels::windmillTower() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    // Whitewashed tower on a stone foot, narrowing upward.
    k.at({}).color(p::kStone).column({}, 3.3f, 1.2f, 12);
    // The tiers are stacked by hand: this one runs from 1.2 to 9.8, the collar to 10.1 and the cap
    // to 12.3. A new height here shifts what stands above it.
    k.color(p::kWallWhite).column({0, 1.2f, 0}, 3.1f, 8.6f, 12, 2.3f);
    k.color(shade(p::kWallWhite, 0.85f)).column({0, 9.8f, 0}, 2.45f, 0.3f, 12);
    // A boat-shaped cap turned toward the wind, with the shaft through its front.
    k.color(p::kRoofBrown).column({0, 10.1f, 0}, 2.5f, 2.2f, 12, 0.4f);
    // The pitch lays the shaft along z, from −2.7 to −1.3, so it comes out at the front, which is
    // the −z side with the door.
    k.at({0, kHubY, -1.6f}, Quaternion::euler(90, 0, 0)).color(p::kWood);
    k.column({0, -1.1f, 0}, 0.3f, 1.4f, 8);
    // Door, windows and the gallery's rail.
    k.at({}).color(p::kDoor).block({0, 0, -3.15f}, {1.2f, 2.2f, 0.2f});
    k.color(p::kWindow);
    // The tower's radius here is about 2.77, so the pane's outer face at 2.95 stands clear of the
    // wall.
    k.block({0, 4.8f, -2.85f}, {0.7f, 1.0f, 0.2f});
    k.block({2.7f, 6.6f, 0}, {0.2f, 0.9f, 0.6f});
    k.block({-2.6f, 3.2f, 0}, {0.2f, 0.9f, 0.6f});
    k.color(p::kWood).block({0, 1.2f, -3.4f}, {3.0f, 0.15f, 0.9f});
    return mb.build("WindmillTower");
}

std::shared_ptr<hv::Mesh> MillModels::windmillSails() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kWood).column({0, 0, 0}, 0.45f, 0.5f, 8);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns with 12° added, so at rest the sails do not stand as an upright cross.
        const Quaternion turn = Quaternion::euler(0, 0, 90.0f * static_cast<float>(i) + 12);
        // The stock, then the lattice: a frame with bars across and a canvas behind it.
        k.at(turn * Vector3{0, 4.6f, 0}, turn).color(p::kWood).box({}, {0.25f, 9.2f, 0.25f});
        // The offset is turned along with the part because at() takes a position in the mesh's
        // frame. The canvas covers 2.4 to 8.8 along a stock that ends at 9.2.
        k.at(turn * Vector3{0.85f, 5.6f, 0.05f}, turn).color(p::kWallCream);
        k.box({}, {1.4f, 6.4f, 0.06f});
        k.color(p::kWoodLight);
        for (int b = 0; b < 6; ++b)
            k.box({0, -2.8f + 1.12f * static_cast<float>(b), -0.06f}, {1.5f, 0.1f, 0.1f});
        // Rail along the canvas's outer edge, which lies at 0.7.
        k.box({0.72f, 0, -0.06f}, {0.1f, 6.4f, 0.1f});
    }
    return mb.build("WindmillSails");
}

std::shared_ptr<hv::Mesh> MillModels::waterMillHouse() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kStone).block({}, {7.2f, 1.0f, 6.2f});
    k.color(p::kWallCream).block({0, 1.0f, 0}, {7.0f, 3.6f, 6.0f});
    // Timber frame on the long walls.
    k.color(p::kWood);
    // The posts reach out to 3.06, which is 0.06 proud of the wall face at 3.0.
    for (float x : {-3.4f, -1.15f, 1.15f, 3.4f})
        for (float z : {-3.02f, 3.02f})
            k.block({x, 1.0f, z}, {0.2f, 3.6f, 0.08f});
    for (float z : {-3.02f, 3.02f})
        k.block({0, 2.7f, z}, {7.0f, 0.2f, 0.08f});
    // The eaves height 4.6 is the foot's 1.0 plus the wall's 3.6.
    k.color(p::kRoofRed).gableRoof(7.0f, 6.0f, 4.6f, 2.4f, 0.5f);
    k.color(p::kDoor).block({3.52f, 1.0f, 0}, {0.1f, 2.1f, 1.1f});
    k.color(p::kWindow);
    for (float x : {-2.2f, 2.2f}) {
        // The glass reaches 3.10, in front of the rail at 3.06 that crosses behind it.
        k.block({x, 2.2f, -3.06f}, {0.9f, 1.0f, 0.08f});
        k.block({x, 2.2f, 3.06f}, {0.9f, 1.0f, 0.08f});
    }
    // The wheel's bearing beam sticking out of the water side.
    k.color(p::kWood).box({-4.2f, 2.0f, 0}, {2.4f, 0.35f, 0.35f});
    // The pier starts 1.6 below the house's base, so that it can stand in the stream bed.
    k.color(p::kStone).block({-4.6f, -1.6f, 0}, {0.6f, 3.4f, 0.8f});
    return mb.build("WaterMillHouse");
}

std::shared_ptr<hv::Mesh> MillModels::millWheel() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    const float r = kWheelRadius;
    k.color(p::kWood);
    // The axle lies along z, 0.8 to either side of the wheel's middle.
    k.at({}, Quaternion::euler(90, 0, 0)).column({0, -0.8f, 0}, 0.25f, 1.6f, 8);
    // Two rims held apart by the paddles; spokes from the hub.
    const int n = 16;
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -0.55f : 0.55f;
        for (int i = 0; i < n; ++i) {
            // The half step sets the rim pieces midway between the paddles, which stand at whole
            // steps.
            const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            // One side of a regular 16-gon with its corners at radius r, about 0.39 r, lengthened
            // by 0.05.
            const float chord = 2 * r * std::sin(hv::mathf::PI / n) + 0.05f;
            // Angle a runs from the top toward +x; turning by −a points the piece's local y
            // outward and its length along the rim.
            k.at({r * std::sin(a), r * std::cos(a), z},
                 Quaternion::euler(0, 0, -a * hv::mathf::RAD2DEG));
            k.color(p::kWood).box({}, {chord, 0.22f, 0.14f});
        }
        for (int i = 0; i < 8; ++i) {
            const float a = kTau * static_cast<float>(i) / 8;
            // A spoke of length r centred at half the radius reaches from the axle to the rim.
            k.at({0.5f * r * std::sin(a), 0.5f * r * std::cos(a), z},
                 Quaternion::euler(0, 0, -a * hv::mathf::RAD2DEG));
            k.color(p::kWoodLight).box({}, {0.14f, r, 0.12f});
        }
    }
    for (int i = 0; i < n; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        // Paddles span r − 0.6 to r + 0.1, so they dip a little beyond the rims' centre line.
        k.at({(r - 0.25f) * std::sin(a), (r - 0.25f) * std::cos(a), 0},
             Quaternion::euler(0, 0, -a * hv::mathf::RAD2DEG));
        k.color(shade(p::kWood, 0.8f)).box({}, {0.08f, 0.7f, 1.2f});
    }
    return mb.build("MillWheel");
}

std::shared_ptr<hv::Mesh> MillModels::flagPole() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kConcrete).block({}, {0.6f, 0.25f, 0.6f});
    // Starting at 0.25, the pole ends at kFlagTop + 0.35, where the gold finial begins.
    k.color(p::kMetal).column({0, 0.25f, 0}, 0.07f, kFlagTop + 0.1f, 6, 0.05f);
    k.color(p::kGold).column({0, kFlagTop + 0.35f, 0}, 0.12f, 0.2f, 6, 0.02f);
    return mb.build("FlagPole");
}

// The cloth hangs down from y = 0 and runs from about x 0.1 to 2.5, leaving room for the pole at
// the origin.
std::shared_ptr<hv::Mesh> MillModels::flagCloth(int colour) {
    static constexpr hv::Color kFields[][2] = {
        {p::kSignBlue, p::kWallWhite}, {p::kTempleRed, p::kGold}, {p::kCone, p::kWallWhite}};
    // The unsigned conversion before the remainder keeps the index within 0 to 2 even for a
    // negative colour.
    const auto& c = kFields[static_cast<size_t>(colour) % 3];
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    // Three panels with a slight wave so the cloth does not read as a board.
    const float w = 0.8f, h = 1.5f;
    for (int i = 0; i < 3; ++i) {
        const float x = 0.1f + w * (static_cast<float>(i) + 0.5f);
        k.at({x, -h / 2, 0.08f * std::sin(static_cast<float>(i) * 2.1f)},
             Quaternion::euler(0, i % 2 ? 8.0f : -8.0f, 0));
        // The middle panel takes the second colour; the extra 0.02 of width covers the joints
        // between the angled panels.
        k.color(i == 1 ? c[1] : c[0]).box({}, {w + 0.02f, h, 0.03f});
    }
    return mb.build("FlagCloth");
}

std::shared_ptr<hv::Mesh> MillModels::anemometerMast() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kMetalDark).column({}, 0.06f, kMastTop, 6);
    k.color(p::kMetal).block({0, 1.2f, 0.12f}, {0.3f, 0.4f, 0.15f});
    return mb.build("AnemometerMast");
}

std::shared_ptr<hv::Mesh> MillModels::anemometerCups() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kMetal).column({}, 0.05f, 0.15f, 6);
    for (int i = 0; i < 3; ++i) {
        // In degrees, unlike the wheel's angles.
        const float a = 120.0f * static_cast<float>(i);
        const Quaternion turn = Quaternion::euler(0, a, 0);
        k.at(turn * Vector3{0.3f, 0.1f, 0}, turn).color(p::kMetal).box({}, {0.6f, 0.03f, 0.03f});
        // The pitch applies first and the arm's turn after it, so the cones lie flat, across their
        // arms, and face the same way round the mast.
        k.at(turn * Vector3{0.6f, 0.1f, 0}, turn * Quaternion::euler(90, 0, 0)).color(p::kCone);
        k.column({0, -0.1f, 0}, 0.1f, 0.2f, 6, 0.02f);
    }
    return mb.build("AnemometerCups");
}

std::shared_ptr<hv::Mesh> MillModels::weathervane() {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    k.at({}).color(p::kMetalDark).column({}, 0.04f, 0.9f, 6);
    k.box({0, 0.45f, 0}, {1.0f, 0.04f, 0.04f});
    k.box({0, 0.45f, 0}, {0.04f, 0.04f, 1.0f});
    k.color(p::kBlack).box({0, 0.85f, 0}, {0.05f, 0.05f, 1.4f});
    // A square turned by 45° has a corner pointing along z and serves as the arrow's head.
    k.at({0, 0.85f, 0.75f}, Quaternion::euler(0, 45, 0)).box({}, {0.22f, 0.05f, 0.22f});
    k.at({0, 0.85f, -0.7f}).box({}, {0.04f, 0.3f, 0.35f});
    return mb.build("Weathervane");
}

}  // namespace content::art
