#pragma once

#include "support/MissionWorldFixture.h"

namespace hv::test {

// The small world most mission tests drive in. Marker 0 (mission 4, no top speed of its own,
// hides "ChurchSquareBenches") is nearest to the car's start; marker 1 (mission 10) sets a top
// speed; marker 2 (mission 1) keeps the traffic and forces the beacons on.
inline constexpr Vector3 kMarkerA{100, 0, 0};
inline constexpr Vector3 kStartA{100, 0.5f, 60};
inline constexpr Vector3 kRespawnA{100, 0.5f, -30};
inline constexpr Vector3 kMarkerB{-300, 0, 0};
inline constexpr Vector3 kStartB{-300, 0.5f, 60};
inline constexpr Vector3 kRespawnB{-300, 0.5f, -40};
inline constexpr Vector3 kMarkerC{0, 0, 400};
inline constexpr Vector3 kStartC{0, 0.5f, 460};
inline constexpr Vector3 kRespawnC{0, 0.5f, 430};
inline constexpr float kTopSpeedB = 77;

inline TestWorldSpec threeMarkerWorld() {
    TestWorldSpec s;
    s.carStart = {0, 1, 0};
    s.props = {"ChurchSquareBenches"};
    s.markers = {
        {4, kMarkerA, kStartA, kRespawnA, 90, 0, 14, {"ChurchSquareBenches"}},
        {10, kMarkerB, kStartB, kRespawnB, 0, kTopSpeedB, 10, {}},
        {1, kMarkerC, kStartC, kRespawnC, 180, 0, 12, {}},
    };
    return s;
}

/// The same world with marker A holding mission `id` and hiding nothing.
inline TestWorldSpec markerAWorld(int id) {
    TestWorldSpec s = threeMarkerWorld();
    s.markers[0].ID = id;
    s.markers[0].hide.clear();
    return s;
}

/// Inside marker A's volume with both of the car's colliders.
inline constexpr Vector3 kInsideA{100, 0.8f, 0};

}  // namespace hv::test
