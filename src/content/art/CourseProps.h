#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace hv {
struct CollisionMesh;
}

namespace content::art {

/// The props of the obstacle courses, in the world's low-poly style with vertex colours (draw
/// them with a white material). Each stands on y = 0 and faces +z.
namespace course {

/// Barrel size: radius and height.
inline constexpr float kBarrelRadius = 0.42f;
inline constexpr float kBarrelHeight = 0.95f;
/// A stack of three tyres.
inline constexpr float kTyreRadius = 0.4f;
inline constexpr float kTyreStackHeight = 0.78f;
/// A gate post and the banner over a gate.
inline constexpr float kGatePostHeight = 3.4f;
inline constexpr float kGatePostSize = 0.35f;

/// An oil drum: red with white bands and a dark lid.
std::shared_ptr<hv::Mesh> barrel();
/// Three tyres stacked, the top one painted red and white when `painted`.
std::shared_ptr<hv::Mesh> tyreStack(bool painted);
/// A kicker ramp `width` wide rising over `length` (along +z) to `height`, with yellow and
/// black chevrons on its sides and grip strips on its deck; its back is open.
std::shared_ptr<hv::Mesh> ramp(float width, float length, float height);
/// The solid of that ramp for its collider.
std::shared_ptr<const hv::CollisionMesh> rampCollision(float width, float length, float height);
/// A gate `gap` wide: two red and white posts `height` tall and a banner across their tops.
std::shared_ptr<hv::Mesh> gate(float gap, float height = kGatePostHeight);
/// A yellow chevron painted flat on the ground, pointing +z, `size` long.
std::shared_ptr<hv::Mesh> groundArrow(float size);

}  // namespace course

}  // namespace content::art
