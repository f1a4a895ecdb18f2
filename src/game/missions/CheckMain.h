#pragma once

#include "engine/core/Ref.h"
#include "game/missions/MissionController.h"

namespace game {

class CheckWarn;
class Clignote;

/// The timed patrol of the checkpoint missions, on the template's object "Mission". The car
/// passes a chain of checkpoints in order; only the next one is lit and the guidance arrow
/// points at it. After the last one the goal "EndMission" starts blinking and becomes live.
/// Time runs in step 1 from the first throttle to the last checkpoint; touching a cone or the
/// grass (by the mission's opt1) costs the third star.
class CheckMain : public MissionController {
public:
    hv::Ref<CheckWarn> firstCheck;  ///< set in the scene
    hv::Ref<CheckWarn> currentCheck;
    hv::Ref<Clignote> myWarn;  ///< blinker of the goal "EndMission"
    // mytime: course time, seconds; isFinnished: the last checkpoint was passed.
    bool isTouchCone = false;              ///< a cone or the grass was touched
    bool isCheckpointMainMission = false;  ///< the mission is a checkpoint course

    /// A cone or the grass was touched: counts in Config::currentScore, whenever called.
    void TouchCone();
    /// The lit checkpoint was passed (step 1 only): light the next one, or finish the course,
    /// arm the goal and rate the time.
    void validCheckPoint();

    /// The course time rounded to tenths, an exact half going to the even tenth.
    static float roundToTenth(float seconds);

    void awake() override;
    void start() override;
    void update() override;

private:
    void playSound();
    void pointArrow();
};

}  // namespace game
