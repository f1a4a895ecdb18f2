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
    /// Route cost (units) of turning round toward a gangster behind the car.
    static constexpr float kTurnBack = 40;
    /// Lateral distance of the car's line beside a gangster, the stretch of its flank that
    /// counts as beside it, the speed above its own that closes in, and the one that keeps
    /// pushing once beside it.
    static constexpr float kAlongside = 3.2f;
    static constexpr float kBeside = 6;
    static constexpr float kCatchUp = 8;
    static constexpr float kHoldOn = 2;
    /// Speed (units/s) allowed above that per unit of distance still to go, on the way in.
    static constexpr float kApproach = 0.5f;
    /// Seconds standing still before backing out, and seconds of backing out.
    static constexpr float kStuckSeconds = 1.5f;
    static constexpr float kBackOut = 2.0f;
    /// How far back and to the side the car's tail swings while it backs out.
    static constexpr float kBackSwing = 7;
    /// Slower than this (units/s) with its way on behind it, the car backs round.
    static constexpr float kTurnRound = 6;
    /// Seconds after backing out that the car heads straight for the gangster.
    static constexpr float kHeadFor = 2;

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;
    bool replansWhenStuck() const override { return false; }

private:
    game::AIMain* target(TacticFrame& frame) const;
    float nextAim_ = 0;
    float directUntil_ = 0;
    bool onRoads_ = false;  // the last aim went along the roads
    bool backing_ = false;
    float side_ = -1;  // which flank of the gangster the car comes up on
    float stuckSince_ = -1;
};

}  // namespace autoplay
