#pragma once

#include <string>
#include <vector>

#include "content/world/PathGeometry.h"
#include "content/world/RoadGraph.h"

namespace content::world {

/// A place a direction sign can point to: its lettering and where it lies.
struct SignPlace {
    const char* label;  ///< as the board reads it, in Chinese
    Vec2 position;
};

/// The places the world's signs point to: the village, the temple, the farm, the airfield and
/// the lake, at their landmarks.
const std::vector<SignPlace>& signPlaces();

/// What the direction sign at the mouth of `edge`, where it leaves node `junction`, reads: an
/// arrow, the nearest place that this road is the way to, and the distance by road in
/// kilometres, e.g. "← 寺庙 1.2 公里". `readerView` is the planar direction in which someone
/// reading the board looks; the arrow points the way the road runs on from there. A place
/// closer than a short walk is skipped (the sign stands in it). Empty when the road leads to
/// none of the places.
std::string directionSignText(const RoadGraph& roads, int junction, int edge,
                              hv::Vector3 readerView, const std::vector<SignPlace>& places);

}  // namespace content::world
