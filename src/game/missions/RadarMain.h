#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ai/AiCarLinks.h"
#include "game/missions/MissionController.h"

namespace game {

class AIMain;
class CameraMove;
class GyroManage;
class ManageMission;
class PlayerMove;
class RadarFlash;

/// A radar mission, on the template's object "Mission": a speeding car (an AI car) passes one
/// of the world's roadside radars, the radar flashes, and the player chases the car and stops
/// it by pushing against it for `TimeToArrest` seconds of contact in all, or by wrecking it.
/// The bonus stars picked up along the chase are the score; the car reaching the end of its
/// path loses the mission. The opening holds the player's car with the camera turned to the
/// roadside, flashes (not in the red-light variant), turns the camera back and forces the
/// siren on.
class RadarMain : public MissionController, public SpeederWatch {
public:
    /// Seconds of the opening hold.
    static constexpr float kOpeningHold = 2.4f;
    /// Seconds, times waitCoef, from the start to the flash.
    static constexpr float kFlashAt = 2;
    /// Degrees the camera's view turns toward the roadside during the opening.
    static constexpr float kRoadsideTurn = 80;
    hv::Ref<RadarFlash> myRadar;  ///< the radar chosen by the mission's opt1
    hv::Ref<PlayerMove> playerMove;
    float waitBeforeStart = 5;  ///< seconds of the opening hold left
    float waitCoef = 1;         ///< set in the scene: time scale of the opening
    float timeArrest = 0;       ///< seconds of contact with the speeding car so far
    float TimeToArrest = 5;     ///< set in the scene: contact needed for the arrest
    hv::Ref<AIMain> myAICar;    ///< set in the scene: the speeding car
    hv::Ref<GyroManage> myGyro;
    hv::Ref<CameraMove> myCameraMove;
    bool isTraficLight = false;  ///< set in the scene: red-light variant, no flash

    RadarMain();

    /// The radar that flashes for a mission whose opt1 is `opt1`: "Radar1" for 1, "Radar2"
    /// for 2, else "Radar3"; a radar missing from the scene falls back to "Radar3" (logged).
    static hv::GameObject* radarFor(const ManageMission& manager, float opt1);

    /// One physics step of contact between the speeding car and the player's car.
    void currentlyCollide();
    /// A bonus star was picked up.
    void getStar();
    /// The speeding car is stopped: rate the stars and win.
    void MissionOK();
    /// The speeding car got away.
    void MissionFailed() override;

    void awake() override;
    void start() override;
    void update() override;

private:
    void FlashRadar();
    void RetourCam();
    void ActiveGyro();
    /// Ends the opening at once (the mission was decided during it).
    void endOpening();

    // Asked for while the hold still held the car: the view's return and the siren.
    bool camPending_ = false;
    bool gyroPending_ = false;
};

}  // namespace game
