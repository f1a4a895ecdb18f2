#pragma once

namespace game {

/// The click entry points of the mission manager (`ManageMission` on the scene object
/// "Missions") that the dialogs' buttons call. The manager implements this; the dialogs find it
/// through the "Missions" object when a button is pressed, so a scene without a manager simply
/// ignores the buttons.
struct MissionControl {
    virtual ~MissionControl() = default;

    /// Loading dialog, go: launch the loaded mission.
    virtual void onClickLaunchMission() = 0;
    /// Loading dialog, abort; pause dialog, retry: leave loading, free drive or the mission.
    virtual void onClickAbortMission() = 0;
    /// Win dialog, continue: back to free drive.
    virtual void onClickWinEndMission() = 0;
    /// Win dialog, retry: play the mission again.
    virtual void onClickRetryMission() = 0;
    /// Loss and crash dialogs, retry: retry the mission, or respawn in free drive.
    virtual void onClickLostEndRetry() = 0;
    /// Loss and crash dialogs, abort.
    virtual void onClickLostEndAbort() = 0;
    /// Refuel dialog, go: back to free drive.
    virtual void onClickLoadingRefuelEnd() = 0;

    /// The implementation on the active scene object "Missions", or nullptr. Only for use
    /// inside the call that needs it.
    static MissionControl* find();
};

}  // namespace game
