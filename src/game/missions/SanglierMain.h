#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/ai/AnimalHerd.h"
#include "game/missions/MissionRating.h"

namespace game {

/// The animal crossing, on the template's object "Mission": from the first throttle the
/// player has the mission's opt1 seconds to reach the goal while wild boars (`SanglierOne`)
/// cross the road. Every boar hit counts against the rating; running out of time loses.
class SanglierMain : public MissionRating, public AnimalHerd {
public:
    // mytime: seconds left.
    std::string Msg1 = "快速安全地驶向目标";

    /// A boar was hit (driving only): counts and sounds.
    void TouchObject() override;
    /// Rates the hits when the car reaches the goal.
    void MissionOK() override;
    /// Time is up: the mission is lost.
    void missionFAILED();

    void start() override;
    void update() override;

private:
    /// No boar at all under the mission: nothing to avoid, the run is won once it starts.
    bool winAtStart_ = false;
};

}  // namespace game
