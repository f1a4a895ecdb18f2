#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace content::art {

/// The police helicopter's parts, in its own frame: x right, y up, z forward, the skids on
/// y = 0. Vertex colours (draw with a white material) except the discs and the beam, which are
/// meant for translucent materials of their own.
namespace helicopter {

/// Where the rotors turn, in the helicopter's frame.
inline constexpr float kMastHeight = 3.05f;
inline constexpr float kMainRotorRadius = 5.2f;
inline constexpr float kTailRotorRadius = 0.95f;
inline constexpr float kTailRotorX = 0.34f;
inline constexpr float kTailRotorY = 2.45f;
inline constexpr float kTailRotorZ = -6.35f;
/// The searchlight under the nose.
inline constexpr float kLampY = 0.55f;
inline constexpr float kLampZ = 2.35f;

/// Cabin, glazing, tail boom, fins, skids, engine cowling, the searchlight and the beacons,
/// in a dark blue and white police livery.
std::shared_ptr<hv::Mesh> fuselage();
/// Four blades and the hub of the main rotor, around the origin in the xz plane.
std::shared_ptr<hv::Mesh> mainRotor();
/// Two blades of the tail rotor, around the origin in the yz plane (spun about x).
std::shared_ptr<hv::Mesh> tailRotor();
/// A flat disc of `radius` facing +y (or +x with `sideways`): the blur of a fast rotor.
std::shared_ptr<hv::Mesh> rotorDisc(float radius, bool sideways);
/// A cone from its apex at the origin down to a unit circle at y = −1, open: the beam, scaled
/// to reach the ground.
std::shared_ptr<hv::Mesh> beamCone();

}  // namespace helicopter

}  // namespace content::art
