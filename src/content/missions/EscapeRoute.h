#pragma once

#include <vector>

#include "content/world/RoadGraph.h"
#include "engine/math/Vector3.h"

namespace content::missions {

/// The way a fleeing car drives: from near `from` to near `to` along the roads joining the
/// named junctions in turn, in the outermost lane of each road (the fast lane of a highway's
/// two), as points about `step` apart with the roads' heights. Junctions that no road joins
/// are skipped; an empty list when no road of the route is found or `to` lies before `from`.
std::vector<hv::Vector3> escapeRoute(const world::RoadGraph& roads,
                                     const std::vector<const char*>& junctions, hv::Vector3 from,
                                     hv::Vector3 to, float step = 25);

}  // namespace content::missions
