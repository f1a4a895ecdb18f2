#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace content::art {

/// A guard rail closing a square: wooden posts with a steel band, following the ground, and
/// behind it a wall of box colliders taller than a car can climb, so nothing drives off the edge.
struct FenceDef {
    hv::Vector3 centre;     ///< centre of the square (y unused)
    float halfSize = 100;   ///< from the centre to the rail
    float postSpacing = 5;  ///< between posts along the rail
    float segment = 50;     ///< length of one collider box
    float wallAbove = 10;   ///< collider height above the highest ground of its segment
    float wallBelow = 4;    ///< collider depth below the lowest ground of its segment
    float thickness = 2;    ///< of the collider wall, centred on the rail
    float chunk = 250;      ///< rail drawn in pieces this long, so far pieces can be culled
    /// From this level-of-detail distance on (0: never) a piece is drawn as its inner faces
    /// alone: a panel per post and one strip for the band.
    float farFrom = 0;
    int layer = 9;  ///< collision layer of the wall (ground)
    /// Ground height at (x, z).
    std::function<float(float x, float z)> groundAt = [](float, float) { return 0.0f; };
};

/// Builds the fence as "BoundaryFence" with one child per drawn piece (with its far level as a
/// child "FenceRailFar" when asked) and one per collider box;
/// `material` draws the vertex-coloured rail (a white default material when empty).
hv::GameObject* buildBoundaryFence(const FenceDef& def,
                                   std::shared_ptr<hv::Material> material = nullptr);

}  // namespace content::art
