/*
 * Turns a SpeederKind into a look, and that look into body proportions and added parts.
 * speederLook pairs an AiCarKind with colours; the kind inside the look then steers both
 * speederShape, which overwrites the proportions in a CarShape, and speederExtras, which draws the
 * parts into a ShapeKit. The parts take their positions from the CarShape, so speederShape has to
 * run first on the same shape. Along z the nose is at +length/2 and the tail at -length/2.
 */
#include "content/art/SpeederModels.h"

namespace content::art {

namespace {

using hv::Color;
using hv::Vector3;

constexpr Color kBlack{0.05f, 0.05f, 0.06f, 1};
constexpr Color kSteel{0.62f, 0.64f, 0.66f, 1};
constexpr Color kBedLiner{0.12f, 0.12f, 0.13f, 1};

/// Two stripes from the nose over the roof to the tail, a little above the panels they cross.
void twinStripes(ShapeKit& k, const CarShape& s, Color c) {
    const float L = s.length * 0.5f;
    k.color(c);
    for (float side : {-1.f, 1.f}) {
        const float x = side * 0.22f;
        // Bonnet (sloping down to the nose), roof, boot.
        const float noseY = s.beltLine - s.bonnetDrop + 0.01f;
        // The bonnet slopes, so its stripe is a quad from the dropped nose to the belt line: on
        // the saloon from y 0.61 at z 2.25 up to y 0.81 at z 0.7. The level roof and boot can use
        // thin boxes.
        k.quad({x - 0.08f, noseY, L - 0.05f}, {x + 0.08f, noseY, L - 0.05f},
               {x + 0.08f, s.beltLine + 0.01f, s.cabinFront},
               {x - 0.08f, s.beltLine + 0.01f, s.cabinFront}, {0, 1, 0});
        // A box 0.01 thick centred 0.006 up has its underside 0.001 above the roof, so the two
        // faces don't share a plane and flicker.
        k.box({x, s.roofHeight + 0.006f, (s.roofFront + s.roofRear) * 0.5f},
              {0.16f, 0.01f, s.roofFront - s.roofRear});
        k.box({x, s.beltLine + 0.006f, (s.cabinRear - L) * 0.5f},
              {0.16f, 0.01f, s.cabinRear + L - 0.05f});
    }
}

/// Two exhaust tips under the tail.
void exhausts(ShapeKit& k, const CarShape& s) {
    k.color(kSteel);
    for (float side : {-1.f, 1.f})
        k.box({side * 0.35f, s.bodyBottom + 0.06f, -s.length * 0.5f - 0.05f}, {0.12f, 0.1f, 0.14f});
}

void saloon(ShapeKit& k, const AiCarLook& look, const CarShape& s) {
    const float L = s.length * 0.5f;
    // A lip spoiler on the boot, on two short stands.
    k.color(look.accent);
    k.box({0, s.beltLine + 0.12f, -L + 0.2f}, {s.width - 0.2f, 0.04f, 0.26f});
    for (float side : {-1.f, 1.f})
        k.box({side * 0.55f, s.beltLine + 0.06f, -L + 0.2f}, {0.05f, 0.1f, 0.1f});
    // The stripes change the kit's current colour, so the trim below has to set its own again.
    twinStripes(k, s, look.stripe);
    // Side skirts and a front splitter in the trim colour.
    k.color(kBlack);
    for (float side : {-1.f, 1.f})
        k.box({side * (s.width * 0.5f + 0.02f), s.bodyBottom + 0.02f, 0}, {0.05f, 0.08f, 2.2f});
    k.box({0, s.bodyBottom - 0.03f, L + 0.03f}, {s.width - 0.1f, 0.04f, 0.16f});
    exhausts(k, s);
}

void pickup(ShapeKit& k, const AiCarLook& look, const CarShape& s) {
    const float L = s.length * 0.5f;
    const float w = s.width * 0.5f;
    // With the pickup's shape bedFront is -0.6 and bedBack -2.49, giving a length of 1.89 about z
    // -1.545.
    const float bedFront = s.cabinRear - 0.05f, bedBack = -L + 0.06f;
    const float bedLen = bedFront - bedBack, bedMid = (bedFront + bedBack) * 0.5f;
    const float railTop = s.beltLine + 0.34f;
    // The bed: a dark liner just above the deck, walls along both sides and the tailgate.
    k.color(kBedLiner);
    k.box({0, s.beltLine + 0.01f, bedMid}, {s.width - 0.16f, 0.02f, bedLen});
    k.color(look.paint);
    for (float side : {-1.f, 1.f})
        k.box({side * (w - 0.05f), (s.beltLine + railTop) * 0.5f, bedMid},
              {0.1f, railTop - s.beltLine, bedLen});
    k.box({0, (s.beltLine + railTop) * 0.5f, bedBack + 0.04f},
          {s.width, railTop - s.beltLine, 0.08f});
    // The front panel is 0.2 narrower than the body because each side wall is 0.1 thick, so it
    // just fits between them.
    k.box({0, (s.beltLine + railTop) * 0.5f, bedFront - 0.04f},
          {s.width - 0.2f, railTop - s.beltLine, 0.06f});
    // A steel roll bar behind the cab and a bull bar in front of the grille.
    k.color(kSteel);
    const float barZ = bedFront - 0.25f;
    // The posts stand on the belt line and end at roofHeight + 0.1, so their centre is the mean of
    // the two: from 1.08 to 1.9 gives a height of 0.82 about y 1.49. The crossbar, from 1.845 to
    // 1.915, caps them.
    for (float side : {-1.f, 1.f})
        k.box({side * (w - 0.12f), (s.beltLine + s.roofHeight + 0.1f) * 0.5f, barZ},
              {0.07f, s.roofHeight + 0.1f - s.beltLine, 0.07f});
    k.box({0, s.roofHeight + 0.08f, barZ}, {s.width - 0.2f, 0.07f, 0.07f});
    const float nose = s.beltLine - s.bonnetDrop;
    k.box({0, nose - 0.15f, L + 0.12f}, {s.width - 0.4f, 0.06f, 0.06f});
    for (float side : {-1.f, 1.f})
        k.box({side * 0.45f, nose - 0.3f, L + 0.12f}, {0.06f, 0.36f, 0.06f});
    // The side stripe's colour as a band along the bed walls.
    k.color(look.stripe);
    for (float side : {-1.f, 1.f})
        k.box({side * (w + 0.005f), railTop - 0.08f, bedMid}, {0.01f, 0.06f, bedLen});
    exhausts(k, s);
}

void hatch(ShapeKit& k, const AiCarLook& look, const CarShape& s) {
    const float L = s.length * 0.5f;
    // A roof spoiler over the tailgate.
    k.color(look.accent);
    k.box({0, s.roofHeight - 0.02f, s.roofRear - 0.12f}, {s.width - 2 * s.cabinTaper, 0.05f, 0.3f});
    // A bonnet scoop.
    k.color(kBlack);
    const float bonnetMid = (L + s.cabinFront) * 0.5f;
    // The scoop sits at about mid-slope: 0.45 of the bonnet's drop below the belt line, then
    // raised by half its own height, 0.88 - 0.063 + 0.05 = 0.867.
    k.box({0, s.beltLine - s.bonnetDrop * 0.45f + 0.05f, bonnetMid}, {0.42f, 0.1f, 0.45f});
    // A bold stripe low along each side, over the doors.
    k.color(look.stripe);
    for (float side : {-1.f, 1.f})
        k.box({side * (s.width * 0.5f + 0.006f), s.bodyBottom + 0.14f, -0.1f},
              {0.012f, 0.12f, s.length - 0.8f});
    exhausts(k, s);
}

}  // namespace

AiCarLook speederLook(SpeederKind kind) {
    switch (kind) {
        case SpeederKind::SportsSaloon:
            return {AiCarKind::SportsSaloon,
                    {0.85f, 0.07f, 0.08f, 1},
                    {0.96f, 0.96f, 0.94f, 1},
                    kBlack};
        case SpeederKind::Pickup:
            return {AiCarKind::Pickup, {0.16f, 0.34f, 0.2f, 1}, {0.92f, 0.72f, 0.15f, 1}, kBlack};
        case SpeederKind::Hatchback:
            return {AiCarKind::HotHatch,
                    {0.98f, 0.78f, 0.05f, 1},
                    {0.06f, 0.06f, 0.07f, 1},
                    {0.06f, 0.06f, 0.07f, 1}};
    }
    // Reached only when kind holds a value outside the enum; the caller still gets a usable look,
    // the red saloon with black in place of the off-white.
    return {AiCarKind::SportsSaloon, {0.85f, 0.07f, 0.08f, 1}, kBlack, kBlack};
}

bool isSpeeder(AiCarKind kind) {
    return kind == AiCarKind::SportsSaloon || kind == AiCarKind::Pickup ||
           kind == AiCarKind::HotHatch;
}

// Other fields of s keep what the caller put there, and a kind that isn't a speeder leaves s
// untouched. In each case the roof's ends lie inside the cabin's, so the front and rear glass lean
// inwards, and the stripe band lies between bodyBottom and beltLine.
void speederShape(const AiCarLook& look, CarShape& s) {
    switch (look.kind) {
        case AiCarKind::SportsSaloon:
            s.length = 4.6f;
            s.width = 1.9f;
            s.bodyBottom = 0.32f;
            s.beltLine = 0.8f;
            s.bonnetDrop = 0.2f;
            s.cabinRear = -1.3f;
            s.cabinFront = 0.7f;
            s.roofRear = -0.9f;
            s.roofFront = 0.0f;
            s.roofHeight = 1.26f;
            s.cabinTaper = 0.16f;
            s.stripeLow = 0.5f;
            s.stripeHigh = 0.53f;
            break;
        case AiCarKind::Pickup:
            s.length = 5.1f;
            s.width = 1.92f;
            s.bodyBottom = 0.55f;
            s.beltLine = 1.08f;
            s.bonnetDrop = 0.1f;
            s.cabinRear = -0.55f;
            s.cabinFront = 1.05f;
            s.roofRear = -0.45f;
            s.roofFront = 0.55f;
            s.roofHeight = 1.8f;
            s.cabinTaper = 0.1f;
            s.stripeLow = 0.7f;
            s.stripeHigh = 0.74f;
            break;
        case AiCarKind::HotHatch:
            s.length = 3.9f;
            s.width = 1.78f;
            s.bodyBottom = 0.36f;
            s.beltLine = 0.88f;
            s.bonnetDrop = 0.14f;
            s.cabinRear = -1.7f;
            s.cabinFront = 0.65f;
            s.roofRear = -1.6f;
            s.roofFront = 0.0f;
            s.roofHeight = 1.42f;
            s.cabinTaper = 0.13f;
            s.stripeLow = 0.62f;
            s.stripeHigh = 0.64f;
            break;
        default:
            break;
    }
}

// Draws nothing for a kind that isn't a speeder, so it can be called without checking isSpeeder
// first.
void speederExtras(ShapeKit& k, const AiCarLook& look, const CarShape& s) {
    switch (look.kind) {
        case AiCarKind::SportsSaloon:
            saloon(k, look, s);
            break;
        case AiCarKind::Pickup:
            pickup(k, look, s);
            break;
        case AiCarKind::HotHatch:
            hatch(k, look, s);
            break;
        default:
            break;
    }
}

}  // namespace content::art
