/*
 * Runs a chase from its staged opening to a win or a loss. awake looks up the partners and picks
 * the radar, start schedules the opening's steps by name, and update counts the hold down and
 * watches the chased car. Contact reports and star pickups come in from outside and feed
 * timeArrest and the Config scores. MissionOK and MissionFailed both pass through finishOnce, so
 * the first decision stands, and both close an opening that is still running.
 */
#include "game/missions/RadarMain.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/SceneNames.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/RadarFlash.h"
#include "game/missions/StarRules.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"

namespace game {

namespace {
/// Float sums of many physics steps drift by millionths: a whole percent is not rounded up for
/// that alone.
constexpr float kPercentSlack = 1e-3f;
}  // namespace

// The names must match the strings given to invoke in start, since the scheduled calls find their
// method by them.
RadarMain::RadarMain() {
    defineMethod("FlashRadar", [this] { FlashRadar(); });
    defineMethod("RetourCam", [this] { RetourCam(); });
    defineMethod("ActiveGyro", [this] { ActiveGyro(); });
}

// An opt1 other than 1 or 2 selects Radar3. The result is still null when Radar3 itself is
// missing, so callers must check it.
hv::GameObject* RadarMain::radarFor(const ManageMission& manager, float opt1) {
    const int wanted = opt1 == 1 ? 1 : opt1 == 2 ? 2 : 3;
    hv::GameObject* radar = wanted == 1   ? manager.Radar1.get()
                            : wanted == 2 ? manager.Radar2.get()
                                          : manager.Radar3.get();
    if (!radar && wanted != 3) {
        Utils::Log("Radar" + std::to_string(wanted) + " is not in the scene: Radar3 flashes");
        radar = manager.Radar3.get();
    }
    return radar;
}

void RadarMain::awake() {
    findMissionPartners();
    hv::GameObject* cam = hv::GameObject::find(names::MainCamera);
    myCameraMove = cam ? cam->getComponent<CameraMove>() : nullptr;
    hv::GameObject* car = hv::GameObject::find(names::Player);
    playerMove = car ? car->getComponent<PlayerMove>() : nullptr;
    myGyro = car ? car->getComponent<GyroManage>() : nullptr;
    timeArrest = 0;
    isFinnished = false;
    // Replaces the field's initial 5. waitCoef scales the calls scheduled in start but not this
    // hold, so their order relative to its end depends on the scene.
    waitBeforeStart = kOpeningHold;
    const ManageMission* manager = manageMission.get();
    hv::GameObject* radar = manager ? radarFor(*manager, record().opt1) : nullptr;
    myRadar = radar ? radar->getComponent<RadarFlash>() : nullptr;
}

void RadarMain::start() {
    Config::winScore = "0";
    Config::currentScore = 0;
    Config::currentScore2 = 0;
    showObjective("追赶并撞车\n将其拦下");
    // With waitCoef 1, T is 2: the flash comes at 2 s, the view returns at 2.5 s and the gyro call
    // follows at 3 s, both after the 2.4 s hold. In the red-light variant they come at 2.2 s and 2
    // s, inside the hold, and are therefore repeated when it ends.
    const float T = waitCoef * kFlashAt;
    if (isTraficLight) {
        invoke("RetourCam", T + 0.2f);
        invoke("ActiveGyro", T);
    } else {
        invoke("FlashRadar", T);
        invoke("RetourCam", T + 0.5f);
        invoke("ActiveGyro", T + 1);
    }
    if (CameraMove* cam = myCameraMove.get()) cam->setRotate({0, kRoadsideTurn, 0});
}

void RadarMain::update() {
    // A negative waitBeforeStart means the hold is over. The frame that crosses zero still applies
    // the hold once, then runs the pending requests, which now see a negative value and clear
    // their flags.
    if (waitBeforeStart >= 0) {
        waitBeforeStart -= hv::Time::deltaTime();
        if (PlayerMove* move = playerMove.get()) move->Reset(false);
        if (CameraMove* cam = myCameraMove.get()) cam->setResetView(false);
        // The hold switches the siren off and keeps the view turned each frame: what was asked
        // for meanwhile happens now.
        if (waitBeforeStart < 0) {
            if (camPending_) RetourCam();
            if (gyroPending_) ActiveGyro();
        }
    }
    if (isFinnished) return;
    const AIMain* car = myAICar.get();
    // inOUT is tested before isFinnish, so a car with both set counts as a win.
    if (car && car->inOUT) {
        MissionOK();
        return;
    }
    // No speeding car, or one that stopped without reaching anywhere (a car without a path):
    // nobody is left to chase.
    if (!car || car->isFinnish) MissionFailed();
}

void RadarMain::FlashRadar() {
    if (RadarFlash* radar = myRadar.get()) radar->activeFlash();
}

void RadarMain::RetourCam() {
    // During the hold the reset asked for here is undone by update's setResetView(false), so the
    // flag has it asked for again afterwards.
    camPending_ = waitBeforeStart >= 0;
    if (CameraMove* cam = myCameraMove.get()) cam->setResetView(true);
}

void RadarMain::ActiveGyro() {
    gyroPending_ = waitBeforeStart >= 0;
    if (gyroPending_) return;
    if (GyroManage* gyro = myGyro.get()) gyro->SetForceGyro(true);
}

void RadarMain::currentlyCollide() {
    if (isFinnished) return;
    timeArrest += hv::Time::deltaTime();
    // Contact adds up over separate touches and is never reset by letting go. With TimeToArrest 5,
    // 2.01 s gives 40.2 and shows 41. Rounding up also means the arrest comes just past 99% of the
    // time, at about 4.95 s.
    Config::currentScore2 = std::ceil(timeArrest / TimeToArrest * 100 - kPercentSlack);
    if (Config::currentScore2 >= 100) MissionOK();
}

void RadarMain::getStar() {
    // Once the chase is decided its rating is written: a late star changes nothing.
    if (isFinnished) return;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    Config::currentScore += 1;
}

void RadarMain::MissionOK() {
    if (!finishOnce()) return;
    endOpening();
    if (AIMain* car = myAICar.get()) car->ForceFinnish();
    const float stars = Config::currentScore;
    rate(StarRules::moreIsBetter(record(), stars), HudFormat::shortFloat(stars));
    declareWin();
}

void RadarMain::MissionFailed() {
    if (!finishOnce()) return;
    endOpening();
    declareLoss("罪犯逃走了!");
}

void RadarMain::endOpening() {
    if (waitBeforeStart < 0) return;
    // Must come before RetourCam, which would otherwise mark the view's return as pending again.
    // Dropping the gyro request and the scheduled calls keeps the siren from being forced on after
    // a decision made during the opening.
    waitBeforeStart = -1;
    gyroPending_ = false;
    cancelInvoke();
    RetourCam();
}

}  // namespace game
