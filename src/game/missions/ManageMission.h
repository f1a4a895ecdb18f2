#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/MapActivity.h"
#include "game/core/MissionBoard.h"
#include "game/core/MissionControl.h"
#include "game/core/PartnerRef.h"
#include "game/core/PlayerLinks.h"

namespace hv {
class Material;
class VehicleController;
}  // namespace hv

namespace game {

class CameraMove;
class GyroManage;
class LoadingMissionGui;
class LostGui;
class PlayerMove;
class StarsMain;
class StartMission;
class WinGui;
class Write;

/// The mission manager on "Missions", the parent of every mission marker. It runs the life of
/// a mission in the world: pre-launch when the car stays in a marker, the loading dialog, the
/// launch (car at the start point, the mission's template, the world set up for it), win,
/// loss, crash, retry, abort and the refuel stop, and it puts the car back into free drive.
/// It drives Config::Step and Config::MissionStep through these events and keeps the table of
/// the best rating of every mission.
class ManageMission : public RunLossHandler, public MissionControl, public MissionBoard {
public:
    /// Seconds between the pre-launch and the loading dialog.
    static constexpr float kLoadingDelay = 1.5f;
    /// Seconds the refuel banner shows before the refuel dialog.
    static constexpr float kRefuelDelay = 1.8f;
    /// Seconds after creation at which a directly launched test mission is won or lost.
    static constexpr float kDirectEndDelay = 5;
    /// Height of the camera above the point where the car is placed.
    static constexpr float kCameraHeightAbove = 30;

    std::vector<hv::Ref<StartMission>> allMission;
    std::shared_ptr<hv::Material> StarOn, StarOff;  ///< set in the scene
    hv::Ref<PlayerMove> playerMove;
    hv::Ref<LoadingMissionGui> myLoadingMissionGui;
    hv::Ref<WinGui> myWinGui;
    hv::Ref<LostGui> myLostGui;
    hv::Ref<StartMission> currentMissionStart;
    hv::Ref<hv::GameObject> allControl;
    hv::Quaternion lastRot;
    hv::Vector3 lastPos;
    hv::Ref<hv::GameObject> myPlayer;
    hv::Ref<Write> myWrite;
    PartnerRef<MapActivity> myMap;
    hv::Ref<hv::VehicleController> myVehicleController;
    hv::Ref<StarsMain> starsMain;
    std::vector<int> tabStar;  ///< best rating (0–3) per catalogue position
    hv::Ref<GyroManage> myGyro;
    hv::Ref<CameraMove> myCam;
    hv::Ref<hv::GameObject> Radar1, Radar2, Radar3;  ///< set in the scene
    bool DirectLaunch = false;          ///< set in the scene: launch TestMission at once (tests)
    hv::Ref<StartMission> TestMission;  ///< set in the scene
    bool DontSpawnMission = false;      ///< set in the scene: leave the car where it is at start
    bool DirectWin = false;             ///< set in the scene: win the test mission after 5 s
    bool DirectLost = false;            ///< set in the scene: lose the test mission after 5 s
    hv::Ref<hv::GameObject> TrafficCars;
    float old_speed = 0;
    float old_CamAngleY = 0;

    ManageMission();

    // --- Entry points ---

    /// A marker the car stays in: starts loading its mission.
    void PreLaunchMission(StartMission* thisMission);
    /// Places the car (saved pose, `spawn`'s respawn point, or the nearest respawn point) and
    /// returns to free drive.
    void SpawnCar(StartMission* spawn, bool spawnLastPos);
    /// The mission was won (its controller wrote Config::winNbStar and winScore).
    void WinMission();
    /// The mission (or the free drive) was lost.
    void LostMission() override;
    /// Lost by hitting a traffic car.
    void ZhuangChe() override;
    /// Refuel stop: banner, then the refuel dialog.
    void LoadingRefuel() override;
    /// The safety net caught the player's car outside the world: in free drive it goes to the
    /// nearest respawn point, from the loading dialog back where it stood, and a running mission
    /// puts it at the mission's respawn point and is lost (the loss dialog offers retry).
    void CatchLostCar();

    // --- Dialog buttons ---

    void onClickLaunchMission() override;
    void onClickAbortMission() override;
    void onClickWinEndMission() override;
    void onClickRetryMission() override;
    void onClickLostEndRetry() override;
    void onClickLostEndAbort() override;
    void onClickLoadingRefuelEnd() override;

    // --- Parts the markers and the dialogs drive ---

    /// Shows the markers (only while switch 302 is on, refreshing the star table) or hides
    /// them; the bonus stars follow.
    void ActiveAllMissions(bool yes);
    /// Sets the world up for the current mission (true) or restores it (false).
    void SetupMission(bool yes);
    /// Re-reads the best rating of every mission.
    void refreshStarTable();

    // --- What the map and the dashboard read ---

    std::vector<MapMarker> mapMarkers() const override;
    int bestRating(int missionId) const override;

    void awake() override;
    void start() override;

private:
    /// The run is lost: the loss dialog in its crash form when `crash`, else its plain one.
    void lose(bool crash);
    void LaunchLoadingMission();
    void LoadingFuelStart();
    void ClearMission();
    void RetryMission();
    void chooseMission(StartMission& marker);
    void showControls(bool on);
    /// Rotation first, then position, of the car.
    void placeCar(const hv::Quaternion& rot, const hv::Vector3& pos);
    /// `spawn`'s respawn point, else the respawn point nearest to the car.
    const hv::GameObject* respawnPoint(const StartMission* spawn) const;
    void savePose();
    void resolvePartners();
    /// Scene start: the car where the player left it, or, when that place is not sound (or was
    /// never a number), at the nearest respawn point.
    void spawnAtStart();

    hv::Ref<hv::GameObject> missionObject_;  // the template instantiated at launch
    bool missionSetUp_ = false;  // the world holds a mission's changes (old_* are saved)
};

}  // namespace game
