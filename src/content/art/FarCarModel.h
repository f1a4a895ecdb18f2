#pragma once

#include <array>
#include <memory>

#include "content/art/CarModel.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

/// A car as seen from afar, where its wheels are a few pixels across: the body's big faces
/// flat and few, the windows, bumpers and lamps as faces of their own colour, no underside,
/// wheels that do not turn. Built in three parts: what wears the car's paint (white, to be
/// tinted per car), the rest in its own colours (lamps as they look unlit), and the lamps
/// lit, a hair proud of the unlit ones, for the night.
struct FarCarParts {
    hv::MeshBuilder paint, trim, lamps;

    /// Placement of the parts added from now on, in all three.
    void setTransform(const hv::Matrix4& m);
};

/// How bright the traffic's lamps are drawn: unlit by day (lit by the sun like the paint) and
/// glowing at night or while braking.
struct LampBrightness {
    float headOff = 0.8f, headOn = 1, tailOff = 0.6f, tailOn = 0.65f, brake = 1;
};
inline constexpr LampBrightness kTrafficLampBrightness{};

/// A pickup's open bed, seen from afar as its dark floor level with the top of its side walls:
/// from the rear end forward to `front` (z), `wall` high above the belt line. None when `wall`
/// is 0.
struct FarBed {
    float front = 0;
    float wall = 0;
    hv::Color lining{0.12f, 0.12f, 0.13f, 1};
};

/// The coarse body of `s` (see CarShape): hull and cabin, windows, bumpers, head and tail
/// lights, and the bed when given.
void addFarCarBody(FarCarParts& parts, const CarShape& s, const FarBed& bed = {});

/// A lamp's brightness unlit and lit (multiplies its colour).
struct LampLevels {
    float off = 1, on = 1;
};

/// A lamp lens `w` × `h` in colour `lamp` around `at` on an upright face across the car,
/// facing along z by `facing` (1 ahead, -1 behind): unlit among the trim, lit among the lamps.
void addFarLamp(FarCarParts& parts, hv::Color lamp, LampLevels level, hv::Vector3 at, float w,
                float h, float facing);

/// A box of full `size` around `centre` in `mb`'s current colour, without its underside
/// (never seen from the road or above).
void addFarBox(hv::MeshBuilder& mb, hv::Vector3 centre, hv::Vector3 size);

/// Four wheels of `radius` and `width` with their centres at `centres` (axles along x): a
/// six-sided tyre with a light hub on its outer face, and the treads below the body.
void addFarWheels(FarCarParts& parts, float radius, float width,
                  const std::array<hv::Vector3, 4>& centres);

/// The car in one mesh of one sub-mesh: `paintPart` tinted with `paint`, `trimPart` as it is.
std::shared_ptr<hv::Mesh> bakeFarCar(const hv::Mesh& paintPart, const hv::Mesh& trimPart,
                                     hv::Color paint);

}  // namespace content::art
