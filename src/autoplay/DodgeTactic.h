#pragma once

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The wrong-way bridge: along the road to the goal at a steady pace, in whichever lane the
/// oncoming cars leave free, moving over early for the next car ahead.
class DodgeTactic : public MissionTactic {
public:
    static constexpr float kPace = 13;
    /// Oncoming cars nearer than this ahead decide the lane.
    static constexpr float kLookAhead = 70;
    static constexpr float kLane = 1.8f;

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    void drive(TacticFrame& frame, float lane);
    float lane_ = kLane;  // right of the way to the goal
};

}  // namespace autoplay
