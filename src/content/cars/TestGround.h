#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"

namespace content {

/// Where the sandbox "TestGround" puts things, for tests and tools that drive in it.
namespace testground {
/// Height of the flat ground's surface (the car spawns at the saved position, 267, 38, 1202).
inline constexpr float kGroundY = 37.5f;
/// Centre of the ground square and its half size.
inline constexpr hv::Vector3 kCentre{267, kGroundY, 1202};
inline constexpr float kHalfSize = 600;
/// The pond: a square pit of water (a layer 4 trigger with WaterTop), 80 units left of the spawn.
inline constexpr hv::Vector3 kPondCentre{187, kGroundY, 1242};
inline constexpr float kPondHalfSize = 20;
inline constexpr float kPondDepth = 4;            ///< floor below the ground
inline constexpr float kWaterBelowGround = 0.5f;  ///< water surface below the ground
/// The meadow: open ground (a flat terrain grid like the world's, level with the asphalt) over
/// the whole length of the square's east side, from this x to the east edge.
inline constexpr float kMeadowWest = kCentre.x + 200;
}  // namespace testground

/// "TestGround": a flat asphalt square around the car's default spawn point with a pond, a
/// wall and a meadow along its east side, so the car, its camera and its contacts can be tried
/// before the world exists. It holds "Main Camera" (camera, listener, zoom sound, CameraMove,
/// ControlSettings), the "GuiControl" and "Missions" placeholders, a sun and the start-up object
/// that spawns the selected car as "Player".
void registerTestGround(hv::Engine& engine);

}  // namespace content
