/*
 * Gives the computer-driven cars their colours, body proportions and add-on meshes. A look
 * function picks kind and colours, aiCarShape turns that look into a CarShape, and the mesh
 * functions place their boxes from the shape's measurements, so the same look and shape must be
 * used for body, extras and lamps or the parts will not meet. Lengths run along z with the nose at
 * plus half the length, and heights are measured up y. The three speeder kinds are passed on to
 * speederShape and speederExtras.
 */
#include "content/art/AiCarModels.h"

#include <array>

#include "content/art/ShapeKit.h"
#include "content/art/SpeederModels.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

namespace {

using hv::Color;
using hv::Vector3;

constexpr Color kChrome{0.78f, 0.8f, 0.82f, 1};
constexpr Color kBlack{0.05f, 0.05f, 0.06f, 1};
constexpr Color kWhite{0.95f, 0.95f, 0.93f, 1};

/// A rear wing on two struts over the boot.
void racerWing(ShapeKit& k, const CarShape& s, const AiCarLook& look) {
    // The racer is 4.5 long, so the wing sits at z = -2.0. Its struts rise from the belt line at
    // 0.78 to 1.06 and end just inside the blade, whose underside is at 1.055, so no gap shows.
    const float z = -s.length * 0.5f + 0.25f;
    k.color(kBlack);
    for (float side : {-1.f, 1.f})
        k.box({side * 0.5f, s.beltLine + 0.14f, z}, {0.06f, 0.28f, 0.12f});
    k.color(look.accent);
    k.box({0, s.beltLine + 0.3f, z}, {s.width - 0.1f, 0.05f, 0.4f});
    // End plates: at width 1.86 they cover x from 0.875 to 0.905 and so close off the blade, which
    // ends at 0.88.
    for (float side : {-1.f, 1.f})
        k.box({side * (s.width * 0.5f - 0.04f), s.beltLine + 0.33f, z}, {0.03f, 0.16f, 0.44f});
}

/// A white number roundel with a dark centre on each door and on the bonnet.
void racerRoundels(ShapeKit& k, const CarShape& s, const AiCarLook& look) {
    // The layers step outwards from the door: the white plate ends 0.014 beyond the body side and
    // the dark one 0.022. Faces at equal depth would flicker against each other, so keep the steps
    // when changing a thickness.
    const float w = s.width * 0.5f;
    const float y = (s.bodyBottom + s.beltLine) * 0.5f + 0.04f;
    for (float side : {-1.f, 1.f}) {
        k.color(kWhite);
        k.box({side * (w + 0.008f), y, 0.1f}, {0.012f, 0.34f, 0.42f});
        k.color(look.accent);
        k.box({side * (w + 0.016f), y, 0.1f}, {0.012f, 0.18f, 0.16f});
    }
    // Half the drop is the bonnet's height midway along its slope, 0.68 on the racer; the plate
    // lies 0.02 above that.
    const float nose = s.beltLine - s.bonnetDrop * 0.5f;
    k.color(kWhite);
    k.box({0, nose + 0.02f, s.length * 0.5f - 0.55f}, {0.5f, 0.012f, 0.36f});
    // A splitter under the nose.
    k.color(kBlack);
    // It hangs directly under the body's bottom edge and reaches 0.14 past the nose, with 0.06
    // tucked beneath it.
    k.box({0, s.bodyBottom - 0.02f, s.length * 0.5f + 0.04f}, {s.width, 0.04f, 0.2f});
}

/// A chrome grille, a chrome line along the sills and two door mirrors.
void saloonTrim(ShapeKit& k, const CarShape& s) {
    // Used by both the gangster's saloon and the limousine, so the trim is placed from the shape;
    // the sill line's length of 2.6 is fixed for both.
    const float L = s.length * 0.5f;
    const float nose = s.beltLine - s.bonnetDrop;
    k.color(kChrome);
    k.box({0, nose - 0.22f, L + 0.02f}, {0.8f, 0.18f, 0.03f});
    // The bars sit 0.06 apart at 0.28, 0.22 and 0.16 below the nose edge, within the grille's
    // height, and stand 0.005 in front of its face.
    for (int bar = 0; bar < 3; ++bar)
        k.box({0, nose - 0.28f + 0.06f * static_cast<float>(bar), L + 0.035f},
              {0.78f, 0.015f, 0.01f});
    for (float side : {-1.f, 1.f}) {
        k.box({side * (s.width * 0.5f + 0.01f), s.bodyBottom + 0.05f, 0}, {0.015f, 0.04f, 2.6f});
        k.color(kBlack);
        k.box({side * (s.width * 0.5f + 0.09f), s.beltLine + 0.08f, s.cabinFront - 0.1f},
              {0.16f, 0.1f, 0.06f});
        // Back to chrome for the next pass: the mirror switched to black, and the second sill line
        // would otherwise come out black too.
        k.color(kChrome);
    }
}

/// Two flag poles on the front wings with small flags streaming back, and the chrome middle
/// pillar of the long cabin.
void limousineFlags(ShapeKit& k, const CarShape& s) {
    // On the limousine, 6.6 long and 1.92 wide, this puts the poles at z = 2.75 and x = 0.81 to
    // either side.
    const float z = s.length * 0.5f - 0.55f;
    const float x = s.width * 0.5f - 0.15f;
    const float base = s.beltLine - s.bonnetDrop * 0.6f;
    const std::array<Color, 2> colours = {Color{0.85f, 0.1f, 0.1f, 1}, Color{0.95f, 0.8f, 0.1f, 1}};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        k.color(kChrome);
        k.column({side * x, base, z}, 0.015f, 0.42f, 6);
        k.color(colours[static_cast<size_t>(i)]);
        // The flag's centre lies 0.16 behind the pole and its length is 0.3, so the cloth trails
        // from just behind the pole towards the cabin.
        k.box({side * x, base + 0.34f, z - 0.16f}, {0.01f, 0.14f, 0.3f});
        // Index 1 - i picks the other flag's colour, so the two are each other's reverse. The band
        // is 0.002 thicker than the cloth and shows on both faces.
        k.color(colours[static_cast<size_t>(1 - i)]);
        k.box({side * x, base + 0.3f, z - 0.16f}, {0.012f, 0.05f, 0.3f});
    }
    k.color(kChrome);
    for (float side : {-1.f, 1.f}) {
        // The pillar spans belt line to roof, less 0.02 at either end.
        k.box({side * (s.width * 0.5f - 0.07f), (s.beltLine + s.roofHeight) * 0.5f, -0.35f},
              {0.02f, s.roofHeight - s.beltLine - 0.04f, 0.14f});
        k.box({side * (s.width * 0.5f + 0.01f), s.beltLine - 0.04f, 0}, {0.015f, 0.03f, 4.6f});
    }
}

/// Roof rails on the hatchback.
void roofRails(ShapeKit& k, const CarShape& s) {
    k.color(kBlack);
    // The hatchback's roof runs from -1.65 to 0.05, giving rails 1.53 long centred at z = -0.8.
    // Taking off the cabin taper keeps them over the roof, which is narrower than the body.
    const float len = s.roofFront - s.roofRear;
    const float mid = (s.roofFront + s.roofRear) * 0.5f;
    for (float side : {-1.f, 1.f})
        k.box({side * (s.width * 0.5f - s.cabinTaper - 0.12f), s.roofHeight + 0.04f, mid},
              {0.05f, 0.06f, len * 0.9f});
}

}  // namespace

AiCarLook racerLook(int team) {
    static const std::array<AiCarLook, 3> teams = {{
        {AiCarKind::Racer,
         {0.95f, 0.45f, 0.05f, 1},
         {0.08f, 0.08f, 0.1f, 1},
         {0.1f, 0.1f, 0.12f, 1}},
        {AiCarKind::Racer,
         {0.05f, 0.55f, 0.55f, 1},
         {0.95f, 0.95f, 0.95f, 1},
         {0.9f, 0.15f, 0.2f, 1}},
        {AiCarKind::Racer, {0.95f, 0.82f, 0.1f, 1}, {0.1f, 0.2f, 0.7f, 1}, {0.1f, 0.2f, 0.7f, 1}},
    }};
    // The remainder of a negative number is negative in C++, so 3 is added and the remainder taken
    // again: team -1 gives -1, then 2, and team 4 gives 1. Reducing first also keeps the addition
    // from overflowing.
    const int i = ((team % 3) + 3) % 3;
    return teams[static_cast<size_t>(i)];
}

AiCarLook gangsterLook(int index) {
    static const std::array<Color, 3> shades = {Color{0.06f, 0.06f, 0.07f, 1},
                                                Color{0.14f, 0.15f, 0.17f, 1},
                                                Color{0.22f, 0.05f, 0.07f, 1}};
    // Wraps like racerLook: index 5 and index -1 both give the dark red.
    const Color paint = shades[static_cast<size_t>(((index % 3) + 3) % 3)];
    return {AiCarKind::Gangster, paint, kChrome, kBlack};
}

AiCarLook limousineLook() {
    return {AiCarKind::Limousine, {0.03f, 0.03f, 0.04f, 1}, kChrome, kBlack};
}

AiCarLook civilianLook(int index) {
    static const std::array<Color, 5> colours = {
        Color{0.75f, 0.75f, 0.78f, 1}, Color{0.15f, 0.3f, 0.6f, 1}, Color{0.6f, 0.1f, 0.1f, 1},
        Color{0.9f, 0.9f, 0.88f, 1}, Color{0.2f, 0.45f, 0.25f, 1}};
    const Color paint = colours[static_cast<size_t>(((index % 5) + 5) % 5)];
    // The stripe takes the paint's own colour, so the band does not stand out on an ordinary car.
    return {AiCarKind::Civilian, paint, paint, {0.12f, 0.12f, 0.13f, 1}};
}

// Starts from CarShape's defaults and overwrites what a kind changes. The gangster, limousine and
// civilian leave bodyBottom, beltLine, bonnetDrop and cabinTaper alone, so new defaults there
// reshape these cars as well. In the kinds set here the z values rise in the order cabinRear,
// roofRear, roofFront, cabinFront; breaking that order would fold the cabin over itself.
CarShape aiCarShape(const AiCarLook& look) {
    CarShape s;
    s.stripe = look.stripe;
    s.stripeAccent = look.stripe;
    switch (look.kind) {
        case AiCarKind::Racer:
            s.length = 4.5f;
            s.width = 1.86f;
            s.bodyBottom = 0.3f;
            s.beltLine = 0.78f;
            s.bonnetDrop = 0.2f;
            s.cabinRear = -1.2f;
            s.cabinFront = 0.9f;
            s.roofRear = -0.85f;
            s.roofFront = 0.2f;
            s.roofHeight = 1.2f;
            s.cabinTaper = 0.16f;
            s.stripeLow = 0.42f;
            s.stripeHigh = 0.7f;
            // The racer gets a second stripe colour; the other kinds set here keep both stripe
            // colours equal.
            s.stripeAccent = look.accent;
            break;
        case AiCarKind::Gangster:
            s.length = 4.8f;
            s.width = 1.84f;
            s.cabinRear = -1.35f;
            s.cabinFront = 0.85f;
            s.roofRear = -1.0f;
            s.roofFront = 0.25f;
            s.roofHeight = 1.42f;
            // A band 0.03 high reads as a chrome line, where the racer's 0.28 makes a livery
            // stripe.
            s.stripeLow = 0.55f;
            s.stripeHigh = 0.58f;
            s.glass = {0.04f, 0.04f, 0.05f, 1};
            break;
        case AiCarKind::Limousine:
            s.length = 6.6f;
            s.width = 1.92f;
            s.cabinRear = -2.4f;
            s.cabinFront = 1.55f;
            s.roofRear = -2.05f;
            s.roofFront = 0.9f;
            s.roofHeight = 1.5f;
            s.stripeLow = 0.56f;
            s.stripeHigh = 0.59f;
            s.glass = {0.05f, 0.06f, 0.08f, 1};
            break;
        case AiCarKind::Civilian:
            s.length = 4.0f;
            s.width = 1.72f;
            s.cabinRear = -1.75f;
            s.cabinFront = 0.75f;
            s.roofRear = -1.65f;
            s.roofFront = 0.05f;
            s.roofHeight = 1.5f;
            s.stripeLow = 0.6f;
            s.stripeHigh = 0.62f;
            break;
        case AiCarKind::SportsSaloon:
        case AiCarKind::Pickup:
        case AiCarKind::HotHatch:
            // The shape arrives here with the defaults and the stripe colours already set.
            speederShape(look, s);
            break;
    }
    return s;
}

// Pass the shape that aiCarShape gave for this same look: the kind chooses the parts and the shape
// places them. The kit adds its boxes to the builder, which is turned into one mesh at the end.
std::shared_ptr<hv::Mesh> aiCarExtrasMesh(const AiCarLook& look, const CarShape& shape) {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    switch (look.kind) {
        case AiCarKind::Racer:
            racerWing(k, shape, look);
            racerRoundels(k, shape, look);
            break;
        case AiCarKind::Gangster:
            saloonTrim(k, shape);
            break;
        case AiCarKind::Limousine:
            saloonTrim(k, shape);
            limousineFlags(k, shape);
            break;
        case AiCarKind::Civilian:
            roofRails(k, shape);
            break;
        case AiCarKind::SportsSaloon:
        case AiCarKind::Pickup:
        case AiCarKind::HotHatch:
            speederExtras(k, look, shape);
            break;
    }
    return mb.build("AiCarExtras");
}

std::shared_ptr<hv::Mesh> brakeLampMesh(const CarShape& s) {
    hv::MeshBuilder mb;
    // White vertex colours leave the lamps' colour to the material, so it can light them without a
    // second mesh.
    mb.setColor(hv::Color::white());
    // On the racer the lamps cover x from 0.56 to 0.86 on either side and stand 0.002 to 0.022
    // behind the tail, clear of the body's rear face.
    const float w = s.width * 0.5f;
    const float L = s.length * 0.5f;
    for (float side : {-1.f, 1.f})
        mb.addBox({side * (w - 0.22f), s.beltLine - 0.16f, -L - 0.012f}, {0.3f, 0.1f, 0.02f});
    // A third lamp high in the rear window.
    mb.addBox({0, s.roofHeight - 0.06f, s.roofRear - 0.05f}, {0.4f, 0.04f, 0.03f});
    return mb.build("BrakeLamps");
}

}  // namespace content::art
