/*
 * Builds a small mission world in code, so tests can drive the game's missions without loading a
 * scene. build() turns a spec into named objects and passes them to the content set-up functions
 * that add the mission components. The accessors then find those objects again by name at each
 * call and keep no pointers, so the names given in build() and those looked up must match. A test
 * calls build() first, then runs frames, moves the car with teleport() and inspects the result.
 */
#include "support/MissionWorldFixture.h"

#include "content/missions/MissionSetup.h"
#include "content/ui/DialogCanvas.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "game/core/SceneLookup.h"
#include "game/flow/StartUp.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/StartMission.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {

namespace {
constexpr int kCarLayer = 8;

GameObject* buildCar(const Vector3& at) {
    GameObject* car = createObject("Player");
    car->tag = "Player";
    car->setLayer(kCarLayer);
    car->transform().setPosition(at);
    auto* body = car->addComponent<Rigidbody>();
    // Nothing in build() makes a ground, so without gravity the car stays at the height it was
    // given.
    body->setUseGravity(false);
    body->setMass(1200);
    car->addComponent<BoxCollider>(Vector3{2, 1, 4});
    GameObject* cabin = createObject("Cabin", &car->transform());
    // Set again here because the car's own setLayer call ran before this child existed.
    cabin->setLayer(kCarLayer);
    cabin->transform().setLocalPosition({0, 1, -0.5f});
    cabin->addComponent<BoxCollider>(Vector3{1.8f, 0.8f, 2});
    car->addComponent<VehicleController>();
    car->addComponent<game::GyroManage>();
    car->addComponent<game::PlayerMove>();
    return car;
}

// Takes a world position even under a parent, so spec coordinates are used unchanged: a radar at
// (10, 0, 5) gets its flash at (10, 3, 5).
GameObject* point(const char* name, Transform* parent, const Vector3& pos, float yaw) {
    GameObject* p = createObject(name, parent);
    p->transform().setPosition(pos);
    p->transform().setRotation(Quaternion::euler(0, yaw, 0));
    return p;
}
}  // namespace

void MissionWorldTest::build(const TestWorldSpec& spec) {
    spec_ = spec;
    // Stays open until build() returns, so the whole world is assembled within one scope.
    World::BuildScope scope(world());
    createObject("StartUp")->addComponent<game::StartUp>();
    buildCar(spec.carStart);

    GameObject* cam = createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    cam->addComponent<game::CameraMove>();
    cam->addComponent<game::Write>();

    content::buildDialogCanvas();
    createObject("AllControls");
    GameObject* traffic = createObject("TrafficCarsContainer");
    createObject("TrafficCar", &traffic->transform());
    for (const std::string& prop : spec.props)
        createObject(prop);

    GameObject* mainStars = createObject("MainStars");
    // Names count from 1 while the spec counts from 0: stars[0] becomes "Star1".
    for (size_t i = 0; i < spec.stars.size(); ++i)
        point(("Star" + std::to_string(i + 1)).c_str(), &mainStars->transform(), spec.stars[i], 0);
    content::addStars(*mainStars);

    for (size_t i = 0; i < spec.radars.size(); ++i) {
        GameObject* radar =
            point(("Radar" + std::to_string(i + 1)).c_str(), nullptr, spec.radars[i], 0);
        GameObject* flash =
            point("Flash", &radar->transform(), spec.radars[i] + Vector3{0, 3, 0}, 0);
        // The flash starts dark.
        flash->addComponent<LensFlare>()->brightness = 0;
        content::addRadarFlash(*radar);
    }

    GameObject* missions = createObject("Missions");
    game::ManageMission* manager = content::addMissionManager(*missions);
    for (const TestMarker& m : spec.markers) {
        GameObject* marker = createObject("Marker" + std::to_string(m.ID), &missions->transform());
        // The marker is placed before its points are made; moving it afterwards would carry these
        // children away from their world positions.
        marker->transform().setPosition(m.position);
        point("SpawnStart", &marker->transform(), m.spawnStart, 0);
        point("ReSpawn", &marker->transform(), m.reSpawn, m.reSpawnYaw);
        content::MarkerSetup setup;
        setup.ID = m.ID;
        setup.Speed_M = m.Speed_M;
        setup.CamAngleY = m.CamAngleY;
        setup.HideObject_M = m.hide;
        content::addMarker(*marker, setup);
    }
    // An empty std::function throws when called, so a spec without options skips this step.
    if (spec.configure) spec.configure(*manager);

    GameObject* limit = createObject("WorldLimit");
    GameObject* sign = createObject("LimitSign", &limit->transform());
    content::addWorldLimit(*limit, *sign);
    content::addWorldDetail(*createObject("Fps"));
}

// Needs build() to have run, as do the other accessors that return references: the lookup result
// is dereferenced unchecked.
GameObject& MissionWorldTest::car() const {
    return *game::findObjectAnywhere("Player");
}

game::ManageMission& MissionWorldTest::manager() const {
    return *game::findObjectAnywhere("Missions")->getComponent<game::ManageMission>();
}

// The index is a position in allMission starting at 0, not the marker's ID.
game::StartMission& MissionWorldTest::marker(size_t index) const {
    return *manager().allMission.at(index).get();
}

game::StarsMain& MissionWorldTest::stars() const {
    return *game::findObjectAnywhere("MainStars")->getComponent<game::StarsMain>();
}

game::StarsOne& MissionWorldTest::star(size_t index) const {
    return *stars().allStars.at(index).get();
}

// Writes only the position, so any velocity the body has is left as it was.
void MissionWorldTest::teleport(const Vector3& p) {
    car().transform().setPosition(p);
    // A frame of 1/60 s may hold no physics step: run until two have seen the car there.
    h.runFor(0.05f);
}

GameObject* MissionWorldTest::object(const std::string& name) {
    return game::findObjectAnywhere(name);
}

// A panel under an inactive parent counts as hidden, and so does a name that matches no object, so
// false does not prove that the panel exists.
bool MissionWorldTest::panelShown(const char* name) {
    const GameObject* panel = object(name);
    return panel && panel->activeInHierarchy();
}

bool MissionWorldTest::loadingShown() {
    return panelShown("LoadingMissionBox");
}

}  // namespace hv::test
