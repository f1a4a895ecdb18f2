#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

/// Sub-meshes of the body mesh, one material each.
enum CarBodySlot {
    kSlotPaint = 0,
    kSlotDetail = 1,
    kSlotGlass = 2,
    kSlotLamps = 3,
    kSlotTailLamps = 4,  ///< only when the shape asks for its tail lights apart
};

/// Proportions and colours of a low-poly car, in the car's own frame: x right, y up, z
/// forward, origin on the ground under the middle of the wheelbase. Units are world units.
struct CarShape {
    float length = 4.4f;
    float width = 1.76f;
    float bodyBottom = 0.42f;  ///< underside of the lower body
    float beltLine = 0.92f;    ///< top of the lower body (bonnet, boot, window sills)
    float bonnetDrop = 0.16f;  ///< how far the nose falls below the belt line
    float cabinRear = -1.5f;   ///< z of the rear window's foot
    float cabinFront = 1.0f;   ///< z of the windscreen's foot
    float roofRear = -1.1f;    ///< z of the roof's rear edge
    float roofFront = 0.3f;    ///< z of the roof's front edge
    float roofHeight = 1.44f;
    float cabinTaper = 0.12f;                    ///< the roof is this much narrower on each side
    float stripeLow = 0.6f, stripeHigh = 0.72f;  ///< height of the side stripe

    hv::Color trim{0.09f, 0.09f, 0.1f, 1};  ///< bumpers, skirts, grille
    hv::Color stripe{0.95f, 0.95f, 0.95f, 1};
    hv::Color stripeAccent{0.1f, 0.25f, 0.75f, 1};
    hv::Color lettering{0.06f, 0.12f, 0.42f, 1};  ///< the door lettering on the stripe
    hv::Color glass{0.12f, 0.16f, 0.22f, 1};
    hv::Color headlight{1, 0.97f, 0.85f, 1};
    hv::Color taillight{0.85f, 0.05f, 0.05f, 1};
    bool stripes = true;  ///< the side stripes of a patrol car
    /// Slot of the tail lights: kSlotLamps with the headlights, or kSlotTailLamps so that
    /// they can light up on their own (brake lights).
    int tailLampSlot = kSlotLamps;
};

/// The car's body: lower hull and roof in the paint slot, bumpers, skirts, grille and the side
/// stripes in the detail slot (vertex colours on a white material), windows in the glass slot,
/// head and tail lights in the lamp slot (meant for an unlit material). Flat-shaded facets.
std::shared_ptr<hv::Mesh> carBodyMesh(const CarShape& shape);
/// The same body added to `mb` (placed by its current transform, into the slots above), for
/// models that add parts of their own.
void addCarBody(hv::MeshBuilder& mb, const CarShape& shape);

/// The body of `s` added to `mb` as one part of its current sub-mesh, every slot's material
/// baked into the vertex colours (paint, glass, trim and lamps as drawn on a white material):
/// parked cars and wrecks of the scenery. `bend`, when given, moves every corner first
/// (dents, a crushed nose); facets stay flat.
void addPaintedCarBody(hv::MeshBuilder& mb, const CarShape& s, hv::Color paint,
                       const std::function<hv::Vector3(hv::Vector3)>& bend = {});

/// Door lines and handles on both sides at these z: thin dark seams over the paint, chrome
/// handles ahead of each seam (detail slot).
void addDoorSeams(hv::MeshBuilder& mb, const CarShape& s, std::initializer_list<float> seams);
/// Wing mirrors at the windscreen's foot (paint slot).
void addMirrors(hv::MeshBuilder& mb, const CarShape& s);
/// Wheel arches on both sides over wheels of `radius` whose centres are at (`radius`, z) for
/// each z of `axles`: a dark well behind the wheel, so that it sits in the body rather than on
/// its side, and a flared lip around its top in the trim colour (detail slot).
void addWheelArches(hv::MeshBuilder& mb, const CarShape& s, std::initializer_list<float> axles,
                    float radius);
/// Block lettering on both sides across the side stripe, centred at `centreZ`, in the shape's
/// lettering colour, reading left to right seen from either side (detail slot).
void addDoorLettering(hv::MeshBuilder& mb, const CarShape& s, std::string_view text, float centreZ);

/// A wheel around the origin with its axle along x: dark tyre and a light rim on both faces,
/// so the same mesh serves the left and the right side.
std::shared_ptr<hv::Mesh> wheelMesh(float radius, float width,
                                    hv::Color tyre = {0.07f, 0.07f, 0.07f, 1},
                                    hv::Color rim = {0.72f, 0.74f, 0.76f, 1});

/// A roof light bar `width` wide around the origin, standing on y = 0: a dark base with a red
/// lens on the left (-x) half and a blue one on the right, a clear lens in the middle.
std::shared_ptr<hv::Mesh> lightBarMesh(float width);

}  // namespace content::art
