/*
 * Holds colours shared by the code that builds meshes, as compile-time constants with red, green,
 * blue and alpha between 0 and 1. They are inline, so all source files that include them share one
 * definition and no matching source file is needed. The scenery models pick from them and pass
 * some through shade() to set a part off from its neighbour, so changing one entry here shifts the
 * tones derived from it too.
 */
#pragma once

#include "engine/math/Color.h"

namespace content::art {

/// The world's colours, by what they paint.
namespace palette {
inline constexpr hv::Color kGrass{0.36f, 0.56f, 0.24f, 1};
inline constexpr hv::Color kGrassDry{0.55f, 0.6f, 0.3f, 1};
inline constexpr hv::Color kGrassDark{0.24f, 0.42f, 0.2f, 1};
inline constexpr hv::Color kVerge{0.5f, 0.62f, 0.32f, 1};
inline constexpr hv::Color kDirt{0.52f, 0.42f, 0.3f, 1};
inline constexpr hv::Color kGravel{0.6f, 0.57f, 0.5f, 1};
inline constexpr hv::Color kRock{0.5f, 0.49f, 0.46f, 1};
inline constexpr hv::Color kSand{0.78f, 0.72f, 0.55f, 1};
inline constexpr hv::Color kMud{0.3f, 0.28f, 0.22f, 1};
inline constexpr hv::Color kWheat{0.85f, 0.75f, 0.38f, 1};
inline constexpr hv::Color kBarley{0.72f, 0.78f, 0.4f, 1};
inline constexpr hv::Color kPloughed{0.45f, 0.33f, 0.22f, 1};
inline constexpr hv::Color kMeadow{0.45f, 0.66f, 0.3f, 1};
inline constexpr hv::Color kScorch{0.16f, 0.14f, 0.12f, 1};

// The one translucent entry, at alpha 0.82; the material that draws it must blend for that to
// show, while kWaterMap is opaque.
inline constexpr hv::Color kWater{0.22f, 0.45f, 0.6f, 0.82f};
inline constexpr hv::Color kWaterMap{0.25f, 0.5f, 0.75f, 1};

inline constexpr hv::Color kAsphalt{0.24f, 0.24f, 0.26f, 1};
inline constexpr hv::Color kAsphaltLight{0.34f, 0.34f, 0.35f, 1};
inline constexpr hv::Color kConcrete{0.62f, 0.62f, 0.6f, 1};
// Not for road markings alone: the speed sign's disc and the road sign's border use this white,
// and the radar housing and the street lamp's shade use the yellow below.
inline constexpr hv::Color kLineWhite{0.93f, 0.93f, 0.9f, 1};
inline constexpr hv::Color kLineYellow{0.95f, 0.78f, 0.15f, 1};

inline constexpr hv::Color kWallWhite{0.9f, 0.88f, 0.82f, 1};
inline constexpr hv::Color kWallCream{0.92f, 0.83f, 0.65f, 1};
inline constexpr hv::Color kWallOchre{0.82f, 0.64f, 0.42f, 1};
inline constexpr hv::Color kWallGrey{0.7f, 0.7f, 0.68f, 1};
inline constexpr hv::Color kStone{0.66f, 0.63f, 0.56f, 1};
inline constexpr hv::Color kRoofRed{0.62f, 0.24f, 0.18f, 1};
inline constexpr hv::Color kRoofBrown{0.42f, 0.28f, 0.2f, 1};
inline constexpr hv::Color kRoofSlate{0.3f, 0.32f, 0.36f, 1};
inline constexpr hv::Color kTempleRed{0.72f, 0.16f, 0.12f, 1};
inline constexpr hv::Color kTempleRoof{0.2f, 0.32f, 0.3f, 1};
inline constexpr hv::Color kGold{0.9f, 0.72f, 0.25f, 1};
inline constexpr hv::Color kBarnRed{0.6f, 0.15f, 0.12f, 1};
inline constexpr hv::Color kWood{0.5f, 0.36f, 0.22f, 1};
inline constexpr hv::Color kWoodLight{0.68f, 0.55f, 0.38f, 1};
inline constexpr hv::Color kWindow{0.25f, 0.35f, 0.45f, 1};
inline constexpr hv::Color kDoor{0.35f, 0.22f, 0.14f, 1};
inline constexpr hv::Color kMetal{0.72f, 0.74f, 0.76f, 1};
inline constexpr hv::Color kMetalDark{0.3f, 0.31f, 0.33f, 1};
inline constexpr hv::Color kBlack{0.08f, 0.08f, 0.08f, 1};

inline constexpr hv::Color kTrunk{0.4f, 0.28f, 0.18f, 1};
inline constexpr hv::Color kPine{0.16f, 0.34f, 0.2f, 1};
inline constexpr hv::Color kLeaves{0.26f, 0.48f, 0.2f, 1};
inline constexpr hv::Color kLeavesAutumn{0.55f, 0.5f, 0.18f, 1};

inline constexpr hv::Color kPlaneWhite{0.92f, 0.93f, 0.95f, 1};
inline constexpr hv::Color kPlaneStripe{0.15f, 0.35f, 0.7f, 1};
// The order matters: the scenery takes entry 1 for the parked car and entry 0 for the wreck, so
// add new colours at the end.
inline constexpr hv::Color kCarBodies[] = {{0.75f, 0.1f, 0.1f, 1},   {0.1f, 0.3f, 0.7f, 1},
                                           {0.85f, 0.85f, 0.85f, 1}, {0.15f, 0.15f, 0.15f, 1},
                                           {0.2f, 0.55f, 0.25f, 1},  {0.85f, 0.7f, 0.15f, 1}};
inline constexpr hv::Color kCone{0.95f, 0.45f, 0.1f, 1};
inline constexpr hv::Color kSignBlue{0.12f, 0.3f, 0.65f, 1};
inline constexpr hv::Color kSignRed{0.8f, 0.12f, 0.1f, 1};
inline constexpr hv::Color kStarGold{1.0f, 0.85f, 0.2f, 1};
inline constexpr hv::Color kStarGrey{0.45f, 0.45f, 0.5f, 1};
inline constexpr hv::Color kMarker{0.2f, 0.75f, 1.0f, 1};
}  // namespace palette

/// Colour scaled in brightness (alpha kept).
constexpr hv::Color shade(hv::Color c, float k) {
    // Nothing is clamped: kPine at 1.15 gets green 0.34 * 1.15 = 0.391, but kWallWhite at 1.15
    // would get red 1.035. Alpha is left alone because house styles use alpha 0 to mean no
    // shutters.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace content::art
