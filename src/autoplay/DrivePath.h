#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace autoplay {

/// How fast a path may be driven.
struct SpeedLimits {
    float topSpeed = 50;        ///< units per second
    float lateralGrip = 7;      ///< sideways acceleration allowed in turns (units/s²)
    float braking = 11;         ///< deceleration planned for (units/s²)
    float endSpeed = 0;         ///< speed wanted at the last point
    float curvatureWindow = 6;  ///< half-length of the stretch a turn's sharpness is measured over
    int smoothing = 2;          ///< passes of corner smoothing over the resampled points
};

/// A place on the path where the car must not go faster than `speed` (within `radius`).
struct SpeedCap {
    hv::Vector3 at;
    float speed = 0;
    float radius = 3;
};

/// A planned drive: points every unit or so along a polyline, each with the distance from the
/// start and the speed the car should have there (slow enough for the turns ahead and for the
/// end of the path).
class DrivePath {
public:
    DrivePath() = default;
    /// Resamples `points` (planar spacing `spacing`) and plans the speeds.
    DrivePath(const std::vector<hv::Vector3>& points, const SpeedLimits& limits,
              const std::vector<SpeedCap>& caps = {}, float spacing = 1.0f);

    bool empty() const { return points_.size() < 2; }
    size_t size() const { return points_.size(); }
    float length() const { return along_.empty() ? 0.0f : along_.back(); }
    const hv::Vector3& point(size_t i) const { return points_[i]; }
    float speedAt(size_t i) const { return speed_[i]; }
    float alongAt(size_t i) const { return along_[i]; }

    /// Index of the point nearest `p` within [from, from + window] (planar).
    size_t nearest(const hv::Vector3& p, size_t from, size_t window) const;
    /// Point `distance` ahead of point i along the path (the last point at most).
    hv::Vector3 ahead(size_t i, float distance) const;
    /// The planned speed, lowest over the next `distance` from point i.
    float speedAhead(size_t i, float distance) const;

private:
    std::vector<hv::Vector3> points_;
    std::vector<float> along_;
    std::vector<float> speed_;
};

}  // namespace autoplay
