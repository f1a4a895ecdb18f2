#pragma once

#include "autoplay/MissionTactic.h"
#include "engine/core/Ref.h"

namespace game {
class AIMain;
}

namespace autoplay {

/// The gangster chase: after the nearest gangster still running, along the roads while it is
/// far, then straight at where it is going, to ram it off its line until it is wrecked.
class ChaseTactic : public MissionTactic {
public:
    /// Nearer than this the tactic leaves the roads and aims at the car itself.
    static constexpr float kClose = 70;
    /// Seconds between two new aims at a moving target.
    static constexpr float kReaim = 0.35f;
    /// Lateral distance of the car's line beside a gangster, the stretch of its flank that
    /// counts as beside it, and the speed above its own that closes in.
    static constexpr float kAlongside = 3.2f;
    static constexpr float kBeside = 6;
    static constexpr float kCatchUp = 8;
    /// Seconds standing still before backing out, and seconds of backing out.
    static constexpr float kStuckSeconds = 1.5f;
    static constexpr float kBackOut = 1.6f;

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;
    bool replansWhenStuck() const override { return false; }

private:
    game::AIMain* target(TacticFrame& frame) const;
    float nextAim_ = 0;
    float side_ = -1;
    float stuckSince_ = -1;  // which flank of the gangster the car comes up on
};

}  // namespace autoplay
