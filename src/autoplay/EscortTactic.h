#pragma once

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The escort: along the escorted car's own path, holding a safe gap behind it, never closer.
class EscortTactic : public MissionTactic {
public:
    /// The gap (units) the tactic holds, and the one below which it stops.
    static constexpr float kGap = 16;
    static constexpr float kTooClose = 8;

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    float largest_ = 0;
    float last_ = 0;
};

}  // namespace autoplay
