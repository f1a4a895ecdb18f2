#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace traffic {

/// One lane: a polyline in its own driving direction with the lanes a car may take at its end.
/// Lanes between two junctions are "road" lanes; the short curves across a junction, from an
/// incoming lane's end to an outgoing lane's start, are "connector" lanes of that junction.
struct TrafficLane {
    std::vector<hv::Vector3> points;  ///< centre of the lane, with the road's heights
    std::vector<float> along;         ///< planar distance from the first point, per point
    std::vector<int> next;            ///< lanes that continue this one (empty: a dead end)
    float speedLimit = 14;            ///< units per second
    /// The junction this lane runs into (road lanes) or crosses (connectors); -1: none.
    int junction = -1;
    /// Road lanes: which way into `junction` (lanes side by side share it); cars of one
    /// approach may share a junction, cars of two approaches take turns.
    int approach = -1;
    /// Road lanes: the signal group that governs the lane's end (-1: no signal).
    int signal = -1;
    bool connector = false;
    /// Cars may be placed on it (not on connectors, not on lanes too short to hold a car).
    bool spawnable = true;

    float length() const { return along.empty() ? 0.0f : along.back(); }
};

/// What a signal group shows to the cars that reach its stop line.
enum class SignalState { Green, Yellow, Red };

/// The lanes the traffic drives: built once from the world's roads by the content, then read
/// only. Queries clamp their distances, so any value is safe.
class TrafficNetwork {
public:
    std::vector<TrafficLane> lanes;
    int junctionCount = 0;
    /// Middle of each junction (by junction number), where drivers look out for the player.
    std::vector<hv::Vector3> junctionCentres;

    /// Fills `along`, drops successors that name no lane and lanes of fewer than two points
    /// (their successors too), and marks lanes shorter than `minSpawnLength` not spawnable.
    void finalize(float minSpawnLength = 12);

    bool empty() const { return lanes.empty(); }
    bool valid(int lane) const { return lane >= 0 && lane < static_cast<int>(lanes.size()); }
    /// Point of `lane` at planar distance `s` from its start (clamped to the lane).
    hv::Vector3 pointAt(int lane, float s) const;
    /// Unit planar direction of `lane` at `s`.
    hv::Vector3 tangentAt(int lane, float s) const;
    /// Distance along `lane` of the point nearest `p`, searched among the few segments around
    /// `hint` (a cheap update for a car that moved a little since the last call).
    float project(int lane, const hv::Vector3& p, float hint) const;
    /// Total length of the lanes.
    float totalLength() const;

private:
    int segmentAt(const TrafficLane& l, float s) const;
};

}  // namespace traffic
