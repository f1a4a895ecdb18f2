/*
 * Builds the helicopter's meshes from hand-placed quads, blocks and columns. fuselage runs its
 * helpers in turn on one ShapeKit, whose placement and colour stay in force until replaced, so a
 * helper that moves the frame puts it back with at({}) before the next one draws. The rotors are
 * separate meshes around their own origins, so they can be spun and then placed by the header's
 * constants. rotorDisc and beamCone use MeshBuilder directly and set no vertex colour.
 */
#include "content/art/HelicopterModel.h"

#include <cmath>

#include "content/art/CarModel.h"
#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::art::helicopter {

using hv::Color;
using hv::Quaternion;
using hv::Vector3;
namespace p = palette;

namespace {
constexpr Color kLivery{0.1f, 0.2f, 0.48f, 1};
// Also used for the tail boom's band and the stabiliser's end plates.
constexpr Color kBelly{0.92f, 0.93f, 0.95f, 1};
constexpr Color kGlass{0.16f, 0.26f, 0.36f, 1};
constexpr Color kRotor{0.16f, 0.16f, 0.17f, 1};
constexpr Color kTip{0.95f, 0.8f, 0.15f, 1};

/// The cabin as a lofted hull: rings of (half width, bottom, top) at stations along z, joined
/// by quads, capped at both ends. `split` (0..1 of the height) divides the livery from the
/// belly colour on the sides.
struct Station {
    // halfWidth is the width at the split line; hull narrows it to 0.8 at the top and 0.75 at the
    // bottom.
    float z, halfWidth, bottom, top;
};

// Expects at least two stations ordered by rising z, since the first is capped facing −z and the
// last facing +z. The factors 0.8 and 0.75 recur in the sides, roof, belly and caps; changing one
// alone opens gaps along the edges.
void hull(ShapeKit& k, const Station* s, int n, float split) {
    for (int i = 0; i + 1 < n; ++i) {
        const Station& a = s[i];
        const Station& b = s[i + 1];
        // Height of the colour seam at station a. With bottom 0.55, top 2.3 and split 0.45 it is
        // 0.55 + 1.75 × 0.45, about 1.34.
        const float am = a.bottom + (a.top - a.bottom) * split;
        const float bm = b.bottom + (b.top - b.bottom) * split;
        for (float side : {-1.0f, 1.0f}) {
            const float ax = side * a.halfWidth, bx = side * b.halfWidth;
            // Upper sides in the livery, the lower ones white, narrowing a little at the keel.
            k.color(kLivery).quad({ax, am, a.z}, {bx, bm, b.z}, {bx * 0.8f, b.top, b.z},
                                  {ax * 0.8f, a.top, a.z}, {side, 0.3f, 0});
            k.color(kBelly).quad({ax * 0.75f, a.bottom, a.z}, {bx * 0.75f, b.bottom, b.z},
                                 {bx, bm, b.z}, {ax, am, a.z}, {side, -0.3f, 0});
        }
        k.color(kLivery).quad({-a.halfWidth * 0.8f, a.top, a.z}, {a.halfWidth * 0.8f, a.top, a.z},
                              {b.halfWidth * 0.8f, b.top, b.z}, {-b.halfWidth * 0.8f, b.top, b.z},
                              {0, 1, 0});
        k.color(kBelly).quad({-a.halfWidth * 0.75f, a.bottom, a.z},
                             {a.halfWidth * 0.75f, a.bottom, a.z},
                             {b.halfWidth * 0.75f, b.bottom, b.z},
                             {-b.halfWidth * 0.75f, b.bottom, b.z}, {0, -1, 0});
    }
    // Closes both ends with the same two-colour split, so the seam runs on across the nose and the
    // back.
    for (int end : {0, n - 1}) {
        const Station& e = s[end];
        const float m = e.bottom + (e.top - e.bottom) * split;
        const Vector3 out{0, 0, end == 0 ? -1.0f : 1.0f};
        k.color(kLivery).quad({-e.halfWidth, m, e.z}, {e.halfWidth, m, e.z},
                              {e.halfWidth * 0.8f, e.top, e.z}, {-e.halfWidth * 0.8f, e.top, e.z},
                              out);
        k.color(kBelly).quad({-e.halfWidth * 0.75f, e.bottom, e.z},
                             {e.halfWidth * 0.75f, e.bottom, e.z}, {e.halfWidth, m, e.z},
                             {-e.halfWidth, m, e.z}, out);
    }
}

// The panes have fixed coordinates and do not follow the stations in fuselage; reshaping the cabin
// means moving them by hand.
void glazing(ShapeKit& k) {
    // The wrap-round windscreen in three panes, the side doors' windows, a chin window.
    k.color(kGlass);
    const float zf = 2.55f, zb = 1.35f;
    k.quad({-0.62f, 1.45f, zf}, {0.62f, 1.45f, zf}, {0.5f, 2.25f, zb}, {-0.5f, 2.25f, zb},
           {0, 0.6f, 1});
    for (float side : {-1.0f, 1.0f}) {
        k.quad({side * 0.66f, 1.4f, zf}, {side * 0.86f, 1.35f, zb - 0.2f},
               {side * 0.7f, 2.2f, zb - 0.2f}, {side * 0.52f, 2.22f, zb}, {side, 0.4f, 0.6f});
        k.quad({side * 0.93f, 1.35f, zb - 0.4f}, {side * 0.93f, 1.35f, -0.2f},
               {side * 0.8f, 2.1f, -0.2f}, {side * 0.8f, 2.1f, zb - 0.4f}, {side, 0.2f, 0});
        // Door frame between the two side windows.
        k.quad({side * 0.94f, 1.3f, -0.35f}, {side * 0.94f, 1.3f, -1.1f},
               {side * 0.82f, 2.0f, -1.1f}, {side * 0.82f, 2.0f, -0.35f}, {side, 0.2f, 0});
    }
    k.quad({-0.45f, 0.82f, 2.55f}, {0.45f, 0.82f, 2.55f}, {0.55f, 1.3f, 2.62f},
           {-0.55f, 1.3f, 2.62f}, {0, -0.2f, 1});
}

void tail(ShapeKit& k) {
    // The boom, tapering, from the cabin's back to the fin.
    k.at({0, 2.0f, -1.9f}, Quaternion::euler(-90, 0, 0)).color(kLivery);
    // The −90° pitch turns the column's upward axis toward −z, so the boom runs from z −1.9 to
    // −6.5 while its radius falls from 0.42 to 0.2.
    k.column({}, 0.42f, 4.6f, 8, 0.2f);
    // Without this reset the parts that follow would be placed in the tilted frame of the boom.
    k.at({});
    // A white band round the boom and the fin with its tip.
    k.at({0, 2.05f, -3.6f}, Quaternion::euler(-90, 0, 0)).color(kBelly);
    k.column({}, 0.36f, 0.45f, 8, 0.33f);
    k.at({}).color(kLivery);
    // The fin is two separate faces 0.12 apart, one looking to each side.
    k.quad({0.06f, 1.7f, -5.9f}, {0.06f, 1.7f, -6.9f}, {0.06f, 3.3f, -7.2f}, {0.06f, 3.1f, -6.55f},
           {1, 0, 0});
    k.quad({-0.06f, 1.7f, -5.9f}, {-0.06f, 1.7f, -6.9f}, {-0.06f, 3.3f, -7.2f},
           {-0.06f, 3.1f, -6.55f}, {-1, 0, 0});
    k.color(p::kSignRed).block({0, 3.05f, -7.05f}, {0.14f, 0.25f, 0.35f});
    // Horizontal stabiliser with its end plates.
    k.color(kLivery).block({0, 1.95f, -5.3f}, {2.2f, 0.06f, 0.55f});
    k.color(kBelly);
    // Here side is the x position itself, half the stabiliser's width of 2.2, which puts the
    // plates at its tips.
    for (float side : {-1.1f, 1.1f})
        k.block({side, 1.75f, -5.3f}, {0.05f, 0.45f, 0.5f});
    // Tail rotor gearbox.
    k.color(p::kMetalDark).block({0.18f, kTailRotorY - 0.15f, kTailRotorZ}, {0.3f, 0.3f, 0.3f});
}

void skids(ShapeKit& k) {
    k.color(p::kMetalDark);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.05f;
        // The runner is 3.4 long from z −1.1, so it ends at 2.3, exactly where the toe begins.
        // Change its start or length and the toe must move too.
        k.at({x, 0.08f, -1.1f}, Quaternion::euler(90, 0, 0)).column({}, 0.06f, 3.4f, 6);
        // Upturned toes at the front.
        k.at({x, 0.08f, 2.3f}, Quaternion::euler(60, 0, 0)).column({}, 0.06f, 0.45f, 6);
        k.at({});
        for (float z : {-0.45f, 1.3f}) {
            k.at({x, 0.08f, z}, Quaternion::euler(0, 0, -side * 25)).column({}, 0.05f, 0.8f, 6);
            k.at({});
        }
    }
}

// Draws in the frame it is given and relies on skids having reset it.
void topside(ShapeKit& k) {
    // Engine cowling with its exhaust and intake, the mast.
    k.color(kLivery).block({0, 2.3f, -0.55f}, {1.1f, 0.45f, 2.2f});
    k.color(p::kMetalDark).block({0, 2.35f, -1.72f}, {0.6f, 0.3f, 0.2f});
    // The black outlet reaches back to z −1.855, a little beyond the housing's −1.82, so that it
    // shows on the housing's rear face.
    k.color(p::kBlack).block({0, 2.45f, -1.83f}, {0.36f, 0.18f, 0.05f});
    k.color(p::kMetalDark).block({0, 2.5f, 0.6f}, {0.5f, 0.25f, 0.3f});
    // The height is derived so the mast ends at kMastHeight whatever that is: from 2.7 up 0.35 to
    // 3.05.
    k.color(p::kMetal).column({0, 2.7f, 0}, 0.1f, kMastHeight - 2.7f, 8);
    // The beacons: red on top, a light bar on the belly, the searchlight under the nose.
    k.color(p::kSignRed).block({0, 2.75f, -1.3f}, {0.16f, 0.12f, 0.16f});
}

void searchlight(ShapeKit& k) {
    k.color(p::kMetalDark).block({0, 0.75f, kLampZ}, {0.12f, 0.25f, 0.12f});
    k.at({0, kLampY, kLampZ}, Quaternion::euler(20, 0, 0)).color(p::kMetal);
    k.column({0, -0.12f, 0}, 0.2f, 0.3f, 10, 0.24f);
    // The pale lens fills −0.14 to −0.12 in the lamp's tilted frame and so ends where the housing
    // starts.
    k.color({1, 0.97f, 0.8f, 1}).column({0, -0.14f, 0}, 0.2f, 0.02f, 10);
    k.at({});
}
}  // namespace

// Apart from the kit's shapes it adds a ready-made light bar, turned 180° about x so that its
// upper side faces the ground.
std::shared_ptr<hv::Mesh> fuselage() {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // Values are z, half width, bottom and top, from the back to the nose.
    const Station cabin[] = {{-1.9f, 0.42f, 1.2f, 2.15f}, {-1.2f, 0.8f, 0.75f, 2.3f},
                             {0.4f, 0.95f, 0.55f, 2.3f},  {1.4f, 0.92f, 0.6f, 2.25f},
                             {2.3f, 0.7f, 0.75f, 1.65f},  {2.8f, 0.35f, 0.95f, 1.25f}};
    // The 6 is the number of stations above and must change with them.
    hull(k, cabin, 6, 0.45f);
    glazing(k);
    tail(k);
    skids(k);
    topside(k);
    searchlight(k);
    // Red and blue beacons on the belly.
    b.addMesh(*lightBarMesh(0.9f),
              hv::Matrix4::trs({0, 0.42f, -0.6f}, Quaternion::euler(180, 0, 0), Vector3::one()));
    return b.build("HelicopterFuselage");
}

std::shared_ptr<hv::Mesh> mainRotor() {
    hv::MeshBuilder b;
    ShapeKit k(b);
    k.color(p::kMetalDark).column({0, -0.05f, 0}, 0.28f, 0.18f, 8);
    for (int i = 0; i < 4; ++i) {
        const float yaw = 90.0f * static_cast<float>(i);
        // Each blade with a slight twist, a yellow tip.
        k.at({}, Quaternion::euler(0, yaw, 3)).color(kRotor);
        // The blade starts 0.3 from the axis, within the hub's radius of that order, and ends at
        // the rotor radius: centre 2.75 and length 4.9 span 0.3 to 5.2.
        k.block({0, 0, kMainRotorRadius * 0.5f + 0.15f}, {0.32f, 0.05f, kMainRotorRadius - 0.3f});
        // Slightly wider and raised by 0.001, so the yellow top and sides do not share a plane
        // with the blade and flicker.
        k.color(kTip).block({0, 0.001f, kMainRotorRadius - 0.2f}, {0.33f, 0.052f, 0.3f});
    }
    return b.build("MainRotor");
}

std::shared_ptr<hv::Mesh> tailRotor() {
    hv::MeshBuilder b;
    ShapeKit k(b);
    // The roll lays the hub's column along x, the axis of spin, and the −0.06 start centres it on
    // the origin.
    k.at({}, Quaternion::euler(0, 0, 90))
        .color(p::kMetalDark)
        .column({0, -0.06f, 0}, 0.1f, 0.12f, 6);
    for (int i = 0; i < 2; ++i) {
        // The angles come to 0° and 180°, which makes the two blades opposite each other.
        k.at({}, Quaternion::euler(90.0f * static_cast<float>(i) * 2, 0, 0)).color(kRotor);
        k.block({0, -0.04f, kTailRotorRadius * 0.5f}, {0.04f, 0.08f, kTailRotorRadius});
        k.color(p::kLineWhite).block({0, -0.039f, kTailRotorRadius - 0.1f}, {0.045f, 0.082f, 0.2f});
    }
    return b.build("TailRotor");
}

std::shared_ptr<hv::Mesh> rotorDisc(float radius, bool sideways) {
    hv::MeshBuilder b;
    constexpr int kSegments = 24;
    const auto at = [&](float a, float r) {
        return sideways ? Vector3{0, std::sin(a) * r, std::cos(a) * r}
                        : Vector3{std::sin(a) * r, 0, std::cos(a) * r};
    };
    const Vector3 n = sideways ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const uint32_t centre = b.addVertex({}, n, {0.5f, 0.5f});
    // Runs to kSegments inclusive: 25 rim vertices, the last at the place of the first, so the
    // final triangle needs no wrap-around of its indices.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2 * hv::mathf::PI * static_cast<float>(i) / kSegments;
        // Maps the rim to a circle of radius 0.5 about the texture's middle, whatever the disc's
        // radius.
        b.addVertex(at(a, radius), n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (uint32_t i = 0; i < kSegments; ++i)
        b.addTriangle(centre, centre + 1 + i, centre + 2 + i);
    return b.build(sideways ? "TailRotorDisc" : "MainRotorDisc");
}

std::shared_ptr<hv::Mesh> beamCone() {
    hv::MeshBuilder b;
    // Centred half a unit down so that the apex sits at the origin; scaling then lengthens or
    // widens the beam without moving its source.
    b.addCylinder({0, -0.5f, 0}, 1, 0, 1, 16, false);
    return b.build("SearchlightBeam");
}

}  // namespace content::art::helicopter
