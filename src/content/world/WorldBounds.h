#pragma once

namespace content::world {

/// Half of the side of the world's square, centred on the origin (world units).
inline constexpr float kWorldHalf = 1500;
/// Half of the side of the playable square; beyond it the world-limit sign shows.
inline constexpr float kPlayableHalf = 1250;
/// Half of the side of the guard rail that closes the world, on the rim hills beyond the
/// playable square and short of the terrain's edge.
inline constexpr float kFenceHalf = 1470;
/// How far below the lowest ground a car counts as fallen through the world.
inline constexpr float kSafetyMargin = 30;
/// Height of every water surface (river and lake).
inline constexpr float kWaterLevel = 1.0f;
/// Collision layers of the world.
inline constexpr int kGroundLayer = 9;
inline constexpr int kWaterLayer = 4;
/// Where the player's car appears when no position was saved (the start-up default).
inline constexpr float kDefaultSpawnX = 267, kDefaultSpawnY = 38, kDefaultSpawnZ = 1202;

}  // namespace content::world
