#pragma once

#include <vector>

#include "autoplay/MissionTactic.h"
#include "engine/math/Vector3.h"

namespace game {
class AIMain;
class RadarMain;
}  // namespace game

namespace autoplay {

/// The radar chase: along the speeding car's own escape route at full speed, through the bonus
/// stars that lie on it; once near the car, in its wake — a few lengths back while a star is
/// still to come, then nose to its tail, a little faster than it, to hold the contact until the
/// arrest is complete.
class RadarTactic : public MissionTactic {
public:
    /// Nearer than this the tactic drives relative to the speeding car.
    static constexpr float kClose = 90;
    /// How far back the car waits while stars are still to come, and the speed above the
    /// speeder's that closes a gap (per unit of gap, and at most).
    static constexpr float kTrail = 16;
    static constexpr float kCloseRate = 0.6f;
    static constexpr float kCloseMost = 14;
    /// Speed above the speeder's that keeps the nose pressed on its tail, from this gap
    /// (centre to centre) on.
    static constexpr float kPress = 1.5f;
    static constexpr float kSoftGap = 12;
    /// Sideways acceleration planned for in bends (units/s²) on the way, and while pressed
    /// against the speeder (a push in a bend turns the patrol car round).
    static constexpr float kChaseGrip = 14;
    static constexpr float kPressGrip = 10;
    /// Half-length of the stretch a bend's sharpness is measured over, and the passes of
    /// corner smoothing, for a route whose points lie some 25 units apart.
    static constexpr float kBendWindow = 20;
    static constexpr int kBendSmoothing = 6;
    /// Seconds between two new paths near the speeder.
    static constexpr float kReaim = 0.2f;
    /// Star pickups still to come within this of the route count as on it.
    static constexpr float kOnRoute = 8;

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    static game::RadarMain* controller(TacticFrame& frame);
    /// Index of the route point nearest `p`.
    size_t along(const hv::Vector3& p) const;
    /// Whether an active star lies on the route ahead of the car.
    bool starAhead(TacticFrame& frame) const;
    void follow(TacticFrame& frame, const std::vector<hv::Vector3>& points, float topSpeed,
                float grip);

    std::vector<hv::Vector3> route_;  // the speeder's escape route, from where it started
    float nextAim_ = 0;
    bool near_ = false;
    float closestGap_ = 1e9f;
};

}  // namespace autoplay
