#pragma once

#include "content/world/RoadGraph.h"
#include "platform/traffic/TrafficNetwork.h"

namespace content::world {

/// Signal groups of the world's signalled crossing: the lamps of signal 1 face the avenue
/// (north-south), those of signal 2 the main road (east-west).
inline constexpr int kSignalAvenue = 1;
inline constexpr int kSignalMainRoad = 2;

/// The traffic's lanes from the road graph: every lane of every road that traffic uses, cut
/// back from its junctions, joined across each junction by connector curves to the lanes of
/// the other roads there (to the way back at a dead end, where cars turn round). Lanes into
/// a signalled crossing carry the signal group of their direction; lanes into a junction of
/// three roads or more carry the junction and their approach, so drivers take turns there.
traffic::TrafficNetwork buildTrafficNetwork(const RoadGraph& roads);

}  // namespace content::world
