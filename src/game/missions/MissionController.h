#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/OneMission.h"

namespace game {

class ManageMission;
class Write;

/// What every mission controller shares, on the template's object "Mission": the HUD on
/// "Main Camera", the mission manager on "Missions", the mission clock, the flag that the
/// mission has been decided, and the calls that end it. A controller derives from it, finds
/// its partners with findMissionPartners() and ends the mission with winMission() or
/// loseMission(), which act once; its rating is one rule of StarRules applied to record().
class MissionController : public hv::Component {
public:
    float mytime = 0;          ///< the mission clock, seconds (up or down, by the controller)
    bool isFinnished = false;  ///< the mission has been decided
    hv::Ref<Write> myWrite;    ///< the HUD on "Main Camera"
    hv::Ref<ManageMission> manageMission;  ///< the manager on "Missions"

protected:
    /// Finds the HUD and the manager; a missing one stays empty and its calls are skipped.
    void findMissionPartners();
    Write* hud() const;
    /// The record of the mission being played; an empty record (all thresholds 0) in a scene
    /// that plays none.
    static const OneMission& record();

    /// The clock runs while the car is driving and the mission is not yet decided.
    bool clockRuns() const;
    /// Moves mytime by the frame time, forward (`direction` 1) or back (-1), while the clock
    /// runs; false when it did not run.
    bool tickClock(float direction = 1);

    /// Marks the mission decided: true the first time, false after that (the caller stops).
    bool finishOnce();
    /// The result that the win dialog shows and stores: stars 1 to 3 and the score text.
    static void rate(int stars, const std::string& score);
    /// Rates, then wins through the manager; only the first decision counts.
    void winMission(int stars, const std::string& score);
    /// Puts `why` (when not empty) under the HUD's next mission label, then loses through the
    /// manager; only the first decision counts.
    void loseMission(const std::string& why);
    /// The manager's win, for a controller that decided (finishOnce) and rated already, e.g.
    /// one that ends with a delay after its decision.
    void declareWin();
    /// The HUD's failure line and the manager's loss, whatever isFinnished says: for a
    /// controller that decided already or whose flag means something more (a flight over).
    void declareLoss(const std::string& why);
    /// The objective label in white, with the guidance arrow when `arrow`.
    void showObjective(const std::string& msg, bool arrow = true);
};

}  // namespace game
