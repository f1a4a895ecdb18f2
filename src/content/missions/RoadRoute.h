#pragma once

#include <vector>

#include "content/world/RoadGraph.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content::missions {

/// The centre line of the world's roads from the first of `via` to the last, through each of
/// them in turn: consecutive places lie on one road, or on two roads that meet at a junction
/// (the route turns there). Points every `step` units or so, with the road's heights. Places
/// that are on no road, or two roads that do not meet, are joined straight.
std::vector<hv::Vector3> roadRoute(const world::RoadGraph& roads,
                                   const std::vector<hv::Vector2>& via, float step = 5);

/// The same line moved `offset` to the right of its own direction of travel.
std::vector<hv::Vector3> offsetLine(const std::vector<hv::Vector3>& line, float offset);

/// Planar length of a line.
float lineLength(const std::vector<hv::Vector3>& line);

/// The point `distance` along a line from its start (its last point beyond the end), with the
/// unit planar direction of travel there.
struct LinePoint {
    hv::Vector3 at;
    hv::Vector3 direction;
};
LinePoint pointAlong(const std::vector<hv::Vector3>& line, float distance);

}  // namespace content::missions
