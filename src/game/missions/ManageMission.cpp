/*
 * Moves the player between free driving, the loading dialog, a running mission, its win or loss,
 * and refuelling. PreLaunchMission picks a marker and opens the dialog after a delay;
 * onClickLaunchMission instantiates the mission's template and applies its world changes through
 * SetupMission; WinMission or lose opens an end dialog whose buttons can lead to ClearMission,
 * which undoes both. currentMissionStart, missionObject_ and missionSetUp_ carry the mission
 * between these steps. The RunState step decides what a click or a lost car does, so it is read
 * before a call such as SpawnCar changes it.
 */
#include "game/missions/ManageMission.h"

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneNames.h"
#include "game/core/TripStore.h"
#include "game/core/Utils.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StartMission.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/player/SafetyNet.h"
#include "game/ui/LoadingMissionGui.h"
#include "game/ui/LostGui.h"
#include "game/ui/WinGui.h"
#include "game/ui/Write.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
// These tell showLoadingMission which dialog is meant; the call that closes a dialog here passes
// the same value as the one that opened it.
constexpr int kMissionForm = 0;
constexpr int kRefuelForm = 1;
// The nearest respawn point is searched from this distance down.
constexpr float kFarAway = 10000;

// Null both when no object has the name and when the object lacks the component; the partner then
// stays unset and the next resolvePartners tries again.
template <class T>
T* componentOf(std::string_view objectName) {
    hv::GameObject* obj = findObjectAnywhere(objectName);
    return obj ? obj->getComponent<T>() : nullptr;
}

// A marker with ID 7 gives "M7-prefab". The same name serves as the resource to load and as the
// name ClearMission searches for, so both must come from here.
std::string templateName(const StartMission& marker) {
    return "M" + std::to_string(marker.ID) + "-prefab";
}
}  // namespace

ManageMission::ManageMission() {
    // The delayed invokes find their targets by these names. Registering in the constructor has
    // them ready for awake, which may already schedule a win or a loss.
    defineMethod(names::LaunchLoadingMission, [this] { LaunchLoadingMission(); });
    defineMethod(names::LoadingFuelStart, [this] { LoadingFuelStart(); });
    defineMethod(names::WinMission, [this] { WinMission(); });
    defineMethod(names::LostMission, [this] { LostMission(); });
}

// Fills only the references that are still unset, so it can run again and keeps what was found or
// set before. The car's components are looked up only once the car itself is found.
void ManageMission::resolvePartners() {
    if (!myPlayer) myPlayer = hv::GameObject::find(names::Player);
    if (hv::GameObject* car = myPlayer.get()) {
        if (!playerMove) playerMove = car->getComponent<PlayerMove>();
        if (!myVehicleController) myVehicleController = car->getComponent<hv::VehicleController>();
        if (!myGyro) myGyro = car->getComponent<GyroManage>();
    }
    if (!myCam) myCam = componentOf<CameraMove>("Main Camera");
    if (!myWrite) myWrite = componentOf<Write>("Main Camera");
    if (!myLoadingMissionGui)
        myLoadingMissionGui = componentOf<LoadingMissionGui>("LoadingMissionBox");
    if (!myWinGui) myWinGui = componentOf<WinGui>("WinBox");
    if (!myLostGui) myLostGui = componentOf<LostGui>("LostBox");
    if (!allControl) allControl = findObjectAnywhere("AllControls");
    if (!myMap) myMap = PartnerRef<MapActivity>::on(findObjectAnywhere("MapButton"));
    if (!starsMain) starsMain = componentOf<StarsMain>("MainStars");
    if (!TrafficCars) TrafficCars = findObjectAnywhere("TrafficCarsContainer");
}

void ManageMission::awake() {
    resolvePartners();
    allMission.clear();
    for (StartMission* m : gameObject().getComponentsInChildren<StartMission>(true))
        allMission.emplace_back(m);

    // A test mission is chosen and set up here, then launched from start through
    // onClickLaunchMission, which instantiates no template while DirectLaunch is on.
    if (DirectLaunch) {
        if (StartMission* test = TestMission.get()) {
            chooseMission(*test);
            SetupMission(true);
            if (DirectWin) invoke(names::WinMission, kDirectEndDelay);
            if (DirectLost) invoke(names::LostMission, kDirectEndDelay);
            if (Config::currentMISSION && Config::currentMISSION->isGyrophare)
                if (GyroManage* gyro = myGyro.get()) gyro->SetForceGyro(true);
        }
    }

    refreshStarTable();
    if (hv::GameObject* advert = hv::GameObject::find("IASAdvertWinLost")) advert->setActive(false);
}

void ManageMission::start() {
    // Partners made after this object (the car spawned by the start-up) exist by now.
    resolvePartners();
    if (SafetyNet* net = SafetyNet::find()) {
        // The callback holds a Ref instead of this and tests it on each call, so it does nothing
        // once the Ref yields null.
        hv::Ref<ManageMission> self = this;
        net->onPlayerLost = [self](hv::GameObject&) {
            if (ManageMission* m = self.get()) m->CatchLostCar();
        };
    }
    // With DontSpawnMission set and no direct launch, neither branch runs and the car is left
    // where it stands.
    if (DirectLaunch)
        onClickLaunchMission();
    else if (!DontSpawnMission)
        spawnAtStart();
}

void ManageMission::spawnAtStart() {
    hv::GameObject* car = myPlayer.get();
    const std::optional<hv::Vector3> stored = readLastPos(hv::prefs());
    if (car && stored && TripStore::isSoundPlace(*stored)) {
        // Only the position is stored, so the car keeps its present rotation. savePose must
        // follow, because SpawnCar with true places the car from lastRot and lastPos and would
        // otherwise use an older pose.
        placeCar(car->transform().rotation(), *stored);
        savePose();
        SpawnCar(nullptr, true);
        return;
    }
    if (car)
        hv::Log::info(
            "the saved car position is not a place to drive on: the car starts at the "
            "nearest respawn point");
    SpawnCar(nullptr, false);
}

void ManageMission::refreshStarTable() {
    const hv::PlayerPrefs& prefs = hv::prefs();
    // Ratings are kept by position in Config::AllMissions, not by Id, and the table is sized anew
    // from that list.
    tabStar.assign(Config::AllMissions.size(), 0);
    for (size_t i = 0; i < Config::AllMissions.size(); ++i)
        tabStar[i] = readMissionRating(prefs, Config::AllMissions[i].Id);
}

std::vector<MapMarker> ManageMission::mapMarkers() const {
    std::vector<MapMarker> out;
    // From the children, not allMission: the map starts while the scene is still waking up.
    for (const StartMission* m : gameObject().getComponentsInChildren<StartMission>(true))
        out.push_back({m->transform().position(), m->ID, m->nbMission});
    return out;
}

int ManageMission::bestRating(int missionId) const {
    const int pos = Utils::MissionGetPosFromId(missionId);
    // An unknown Id, or a position beyond the table, counts as no stars. Mission 5, the fifth
    // record, reads tabStar[4].
    if (pos < 0 || static_cast<size_t>(pos) >= tabStar.size()) return 0;
    return tabStar[static_cast<size_t>(pos)];
}

void ManageMission::ActiveAllMissions(bool yes) {
    // The markers need both the request and the missions switch, while the stars follow the
    // request alone. Ratings are read again on showing, so a result stored during the mission
    // turns up on return to free driving.
    const bool shown = yes && missionsSwitchedOn();
    if (yes) refreshStarTable();
    for (const hv::Ref<StartMission>& ref : allMission)
        if (StartMission* m = ref.get()) m->gameObject().setActive(shown);
    if (StarsMain* stars = starsMain.get()) stars->ActiveAllStars(yes);
}

void ManageMission::chooseMission(StartMission& marker) {
    currentMissionStart = &marker;
    const int pos = Utils::MissionGetPosFromId(marker.ID);
    // The check keeps an ID that is not in the catalogue from indexing it.
    if (pos >= 0 && static_cast<size_t>(pos) < Config::AllMissions.size())
        Config::currentMISSION = Config::AllMissions[static_cast<size_t>(pos)];
    // Counted from 1: position 4 gives 5.
    Config::nbMission = pos + 1;
}

// Applies a mission's changes to the world or takes them back. The undo reads HideObject_M and
// Speed_M from currentMissionStart again, so the marker that was set up must still be the current
// one then.
void ManageMission::SetupMission(bool yes) {
    StartMission* marker = currentMissionStart.get();
    hv::VehicleController* vehicle = myVehicleController.get();
    CameraMove* cam = myCam.get();
    if (yes) {
        if (hv::GameObject* traffic = TrafficCars.get())
            traffic->setActive(Config::currentMISSION && Config::currentMISSION->keepTraffic);
        // A second set-up of the same mission (a test mission launched directly) must not
        // take the mission's own values for the world's.
        if (!missionSetUp_) {
            // With a car at 180 and a Speed_M of 240, the first set-up stores 180 and a second one
            // skips this block; storing again would keep 240 and the car would never get its 180
            // back.
            old_speed = vehicle ? vehicle->maxSpeed : 0;
            old_CamAngleY = cam ? cam->AngleDefault : 0;
        }
        missionSetUp_ = true;
        if (marker) {
            for (const hv::Ref<hv::GameObject>& obj : marker->HideObject_M)
                if (hv::GameObject* o = obj.get()) o->setActive(false);
            // A Speed_M of 0 means the mission leaves the car's top speed alone; the undo makes
            // the same test.
            if (marker->Speed_M != 0 && vehicle) vehicle->maxSpeed = marker->Speed_M;
            if (cam) cam->SetAngle(marker->CamAngleY);
        }
        return;
    }
    if (hv::GameObject* traffic = TrafficCars.get()) traffic->setActive(true);
    if (marker)
        for (const hv::Ref<hv::GameObject>& obj : marker->HideObject_M)
            if (hv::GameObject* o = obj.get()) o->setActive(true);
    // Only a set-up world has values to give back (a mission lost while still loading never
    // changed the top speed or the camera).
    if (!missionSetUp_) return;
    missionSetUp_ = false;
    if (marker && marker->Speed_M != 0 && vehicle) vehicle->maxSpeed = old_speed;
    if (cam) cam->SetAngle(old_CamAngleY);
}

// The control object and Config::showGUI are switched together here so that they cannot disagree.
void ManageMission::showControls(bool on) {
    if (hv::GameObject* controls = allControl.get()) controls->setActive(on);
    Config::showGUI = on;
}

void ManageMission::placeCar(const hv::Quaternion& rot, const hv::Vector3& pos) {
    hv::GameObject* car = myPlayer.get();
    if (!car) return;
    car->transform().setRotation(rot);
    car->transform().setPosition(pos);
}

void ManageMission::savePose() {
    if (const hv::GameObject* car = myPlayer.get()) {
        lastRot = car->transform().rotation();
        lastPos = car->transform().position();
    }
}

void ManageMission::PreLaunchMission(StartMission* thisMission) {
    if (!thisMission) return;
    showControls(false);
    // The step changes before the delay starts, so an abort or a lost car in the meantime is
    // already treated as happening during loading.
    RunState::toLoading();
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    chooseMission(*thisMission);
    if (PlayerMove* move = playerMove.get()) move->Reset(false);
    invoke(names::LaunchLoadingMission, kLoadingDelay);
    // Saved now and again when the dialog opens: aborting while loading puts the car back on this
    // pose, and that can happen before the dialog is there.
    savePose();
}

// Runs after the delay of PreLaunchMission, or at once from RetryMission. After a retry the saved
// pose is where the last attempt ended, and aborting the dialog returns the car there.
void ManageMission::LaunchLoadingMission() {
    savePose();
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get())
        dialog->showLoadingMission(true, kMissionForm);
    if (Write* hud = myWrite.get()) hud->Clear();
}

// The car is put on the start place before the template is instantiated, so the mission's objects
// come up with the car already there. A marker without SpawnStart leaves the car where it is.
void ManageMission::onClickLaunchMission() {
    StartMission* marker = currentMissionStart.get();
    if (marker)
        if (const hv::GameObject* start = marker->SpawnStart.get())
            placeCar(start->transform().rotation(), start->transform().position());
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get())
        dialog->showLoadingMission(false, kMissionForm);
    ActiveAllMissions(false);
    RunState::toMission();
    showControls(true);
    if (marker && !DirectLaunch) {
        const std::string name = templateName(*marker);
        if (hv::GameObject* mission = hv::instantiate("mission/" + name)) {
            // ClearMission falls back on this name when missionObject_ is empty, so the instance
            // must carry exactly the template's name.
            mission->name = name;
            missionObject_ = mission;
        }
    }
    SetupMission(true);
    // The map stays off until ClearMission turns it on again.
    if (MapActivity* map = myMap.get()) map->isActive = false;
    if (Config::currentMISSION && Config::currentMISSION->isGyrophare)
        if (GyroManage* gyro = myGyro.get()) gyro->SetForceGyro(true);
}

// The common way back to free driving: places the car, shows markers and controls, and changes the
// step. With spawnLastPos it uses the saved pose and ignores spawn; otherwise it asks
// respawnPoint, and without a point the car stays where it is.
void ManageMission::SpawnCar(StartMission* spawn, bool spawnLastPos) {
    hv::GameObject* car = myPlayer.get();
    CameraMove* cam = myCam.get();
    if (spawnLastPos) {
        placeCar(lastRot, lastPos);
        if (cam) cam->currentHeight = lastPos.y + kCameraHeightAbove;
    } else {
        if (const hv::GameObject* point = respawnPoint(spawn)) {
            placeCar(point->transform().rotation(), point->transform().position());
            if (cam) cam->currentHeight = point->transform().position().y + kCameraHeightAbove;
        }
    }
    Config::refreshObjectQualityTime = 999;
    if (Write* hud = myWrite.get()) hud->Clear();
    RunState::toFreeDrive();
    ActiveAllMissions(true);
    if (PlayerMove* move = playerMove.get()) move->Reset(false);
    showControls(true);
    if (car)
        if (hv::Rigidbody* body = car->getComponent<hv::Rigidbody>()) {
            // Without this the car would carry its old speed and spin into the new place.
            body->setVelocity(hv::Vector3::zero());
            body->setAngularVelocity(hv::Vector3::zero());
        }
}

// The marker's own ReSpawn wins; otherwise the one nearest to the car is taken. Distances of 300
// and 120 give the second point, while 12000 and 11000 both fail the 10000 limit and leave the
// first. Null comes back when there is neither an own point nor a car, or when no marker has a
// ReSpawn.
const hv::GameObject* ManageMission::respawnPoint(const StartMission* spawn) const {
    const hv::GameObject* point = spawn ? spawn->ReSpawn.get() : nullptr;
    const hv::GameObject* car = myPlayer.get();
    if (point || !car) return point;
    const hv::Vector3 carPos = car->transform().position();
    float best = kFarAway;
    for (const hv::Ref<StartMission>& ref : allMission) {
        const StartMission* m = ref.get();
        const hv::GameObject* respawn = m ? m->ReSpawn.get() : nullptr;
        if (!respawn) continue;
        if (!point) point = respawn;  // the first marker's, when all are far away
        // A car with a pose that is not finite is nowhere: any respawn point will do.
        const float d = Utils::DistanceFast(carPos, respawn->transform().position());
        if (d < best) {
            best = d;
            point = respawn;
        }
    }
    return point;
}

// During loading a lost car aborts the mission and returns to the saved pose; outside a mission it
// goes to the nearest respawn point.
void ManageMission::CatchLostCar() {
    if (RunState::is(Step::LoadingMission)) {
        onClickAbortMission();
        return;
    }
    if (!RunState::inMission()) {
        SpawnCar(nullptr, false);
        return;
    }
    // The car is placed by hand because SpawnCar would also switch to free driving and show the
    // markers in the middle of the mission.
    if (const hv::GameObject* point = respawnPoint(currentMissionStart.get())) {
        placeCar(point->transform().rotation(), point->transform().position());
        if (CameraMove* cam = myCam.get())
            cam->currentHeight = point->transform().position().y + kCameraHeightAbove;
    }
    // Only a mission still in play is lost; one that is already decided keeps its result.
    if (RunState::isInPlay()) LostMission();
}

// Takes back what a launch did: the world changes, the mission object and the disabled map. The
// search by name covers a mission object that this class did not instantiate itself, as with a
// direct launch.
void ManageMission::ClearMission() {
    SetupMission(false);
    if (hv::GameObject* mission = missionObject_.get())
        hv::destroy(mission);
    else if (const StartMission* marker = currentMissionStart.get())
        if (hv::GameObject* named = hv::GameObject::find(templateName(*marker))) hv::destroy(named);
    missionObject_.reset();
    if (MapActivity* map = myMap.get()) map->isActive = true;
}

void ManageMission::onClickAbortMission() {
    if (RunState::is(Step::LoadingMission)) {
        // Drops every delayed call, above all a LaunchLoadingMission still due, which would open
        // the dialog after the player is back in free driving.
        cancelInvoke();
        SpawnCar(nullptr, true);
        if (LoadingMissionGui* dialog = myLoadingMissionGui.get())
            dialog->showLoadingMission(false, kMissionForm);
        return;
    }
    if (!RunState::inMission()) {
        SpawnCar(nullptr, false);
        return;
    }
    // Back to the mission's own respawn point, or to the nearest one if its marker has none.
    SpawnCar(currentMissionStart.get(), false);
    ClearMission();
}

// The only call here that passes true to Reset; the loss, loading and refuel paths pass false.
void ManageMission::WinMission() {
    RunState::toWin();
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(true);
    if (PlayerMove* move = playerMove.get()) move->Reset(true);
    showControls(false);
}

// Unlike an abort this does not respawn the car: the player drives on from where the mission was
// won.
void ManageMission::onClickWinEndMission() {
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(false);
    ClearMission();
    if (Write* hud = myWrite.get()) hud->Clear();
    RunState::toFreeDrive();
    ActiveAllMissions(true);
    showControls(true);
}

void ManageMission::LostMission() {
    lose(false);
}

void ManageMission::ZhuangChe() {
    // A won mission is settled: traffic running into the car standing at the goal while the
    // win dialog opens would otherwise turn the stored win into a loss.
    if (RunState::is(Step::WinMission)) return;
    lose(true);
}

// Both kinds of loss meet here, and crash only chooses which dialog call is made.
void ManageMission::lose(bool crash) {
    // A loading dialog or refuel dialog still due would open over the loss dialog.
    cancelInvoke(names::LaunchLoadingMission);
    cancelInvoke(names::LoadingFuelStart);
    RunState::toLost();
    showControls(false);
    if (PlayerMove* move = playerMove.get()) move->Reset(false);
    if (LostGui* dialog = myLostGui.get()) {
        if (crash)
            dialog->ShowZhuangChe(true);
        else
            dialog->showLost(true);
    }
}

void ManageMission::onClickLostEndRetry() {
    if (LostGui* dialog = myLostGui.get()) dialog->showLost(false);
    // A crash can also lose outside a mission. There is nothing to retry then, so the car just
    // returns to the nearest respawn point.
    if (RunState::inMission())
        RetryMission();
    else
        SpawnCar(nullptr, false);
}

void ManageMission::onClickLostEndAbort() {
    if (LostGui* dialog = myLostGui.get()) dialog->showLost(false);
    onClickAbortMission();
}

void ManageMission::onClickRetryMission() {
    if (WinGui* dialog = myWinGui.get()) dialog->showWin(false);
    RetryMission();
}

// Clears first so that the old mission object and its speed and camera values are gone before the
// next launch sets them up again. currentMissionStart is kept, which is how the dialog's launch
// click finds the same mission.
void ManageMission::RetryMission() {
    ClearMission();
    RunState::toLoading();
    LaunchLoadingMission();
}

// Stops the drive and shows the notice at once; LoadingFuelStart removes it after kRefuelDelay and
// opens the refuel dialog. A loss in between cancels that call.
void ManageMission::LoadingRefuel() {
    showControls(false);
    RunState::toRefuel();
    if (PlayerMove* move = playerMove.get()) move->Reset(false);
    if (Write* hud = myWrite.get()) hud->ecrireLimit(true, "需要加油!");
    invoke(names::LoadingFuelStart, kRefuelDelay);
}

void ManageMission::LoadingFuelStart() {
    if (Write* hud = myWrite.get()) hud->ecrireLimit(false, "");
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get())
        dialog->showLoadingMission(true, kRefuelForm);
}

void ManageMission::onClickLoadingRefuelEnd() {
    if (LoadingMissionGui* dialog = myLoadingMissionGui.get())
        dialog->showLoadingMission(false, kRefuelForm);
    // The car is not moved, so driving resumes at the spot where it stopped to refuel.
    RunState::toFreeDrive();
    showControls(true);
}

}  // namespace game
