#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Param2Point.h"

namespace game {

class AiMove;
class AiPhysique;

/// The helicopter's autopilot. Called once a frame with a goal point, it switches the yaw,
/// climb and forward commands on and off so that each channel coasts to a stop at the goal:
/// a channel is cut once its stopping distance (speed² ÷ twice its attenuation) covers what is
/// left. Commands are issued only when they change.
class AiPointToPointMove : public hv::Component {
public:
    static constexpr float minDistance = 2.0f;  ///< vertical dead band, units
    static constexpr float minAngle = 2.0f;     ///< bearing dead band, degrees
    /// The forward command changes only while the goal is this close to the heading.
    static constexpr float kForwardCone = 70;

    float distanceRotationForDcc = 0;  ///< degrees the yaw needs to coast to rest
    float distanceTransForDcc = 0;     ///< units the forward speed needs
    float distanceAltitudeForDcc = 0;  ///< units the vertical speed needs
    hv::Ref<AiMove> aiMove;
    hv::Ref<AiPhysique> physiqueAi;
    float tmpSign = 0;  ///< the turn sign last wanted

    /// One autopilot step toward vGoal; returns the larger of the remaining horizontal
    /// distance and height difference (before this step's commands act).
    float go(const hv::Vector3& vGoal);
    const Param2Point& measure() const { return myParam2Point; }

    void start() override;

private:
    Param2Point myParam2Point;
};

}  // namespace game
