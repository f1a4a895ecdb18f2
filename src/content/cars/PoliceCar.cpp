#include "content/cars/PoliceCar.h"

#include <memory>

#include "content/cars/CarParts.h"
#include "content/cars/CarSounds.h"
#include "content/cars/EngineSound.h"
#include "content/ui/PlayerInput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CarInfo.h"
#include "game/player/CarPhysics.h"
#include "game/player/FlipHelper.h"
#include "game/player/GyroManage.h"
#include "game/player/Gyrophare.h"
#include "game/player/PlayerMove.h"
#include "game/player/Siren.h"
#include "game/world/Ombre.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

using hv::Color;
using hv::GameObject;
using hv::Vector3;

constexpr int kCarLayer = 8;

// Flares have a fixed size on screen that grows with their brightness; this peak keeps a
// beacon a bold glow rather than a flash over the whole view.
constexpr float kBeaconPeak = 0.8f;

const Color kRed{1, 0.12f, 0.08f, 1};
const Color kBlue{0.15f, 0.35f, 1, 1};
const Color kWhite{1, 1, 0.95f, 1};

GameObject* child(GameObject* parent, const char* name, Vector3 localPos) {
    return carChild(parent, name, localPos);
}

hv::Ref<hv::LensFlare> flare(GameObject* parent, const char* name, Vector3 localPos, Color c) {
    auto* f = child(parent, name, localPos)->addComponent<hv::LensFlare>();
    f->color = c;
    f->brightness = 0;
    return f;
}

// Roof bar (when the car has one) and grille lights: two beacon bars, red left, blue right,
// white in the middle; the roof bar shows a second set to the rear.
void addBeacons(GameObject* car, const CarBlueprint& spec, game::GyroManage& gyro,
                const std::shared_ptr<hv::Material>& detail,
                const std::shared_ptr<hv::Material>& lamps) {
    const art::CarShape& s = spec.shape;
    GameObject* grille =
        child(car, "GrilleLights", {0, s.beltLine - s.bonnetDrop - 0.2f, s.length * 0.5f + 0.03f});
    auto* front = grille->addComponent<game::Gyrophare>();
    front->MaxBright = kBeaconPeak;
    front->red = flare(grille, "Red", {-0.28f, 0, 0}, kRed);
    front->white = flare(grille, "White", {0, 0, 0}, kWhite);
    front->blue = flare(grille, "Blue", {0.28f, 0, 0}, kBlue);

    if (spec.lightBarWidth <= 0) {
        gyro.gyro1 = front;
        return;
    }
    const float roofMid = (s.roofFront + s.roofRear) * 0.5f;
    GameObject* bar = child(car, "LightBar", {0, s.roofHeight, roofMid});
    addCarModel(bar, art::lightBarMesh(spec.lightBarWidth), {detail, lamps});
    auto* roof = bar->addComponent<game::Gyrophare>();
    roof->MaxBright = kBeaconPeak;
    const float end = spec.lightBarWidth * 0.5f - 0.15f;
    roof->red = flare(bar, "Red", {-end, 0.15f, 0.14f}, kRed);
    roof->white = flare(bar, "White", {0, 0.14f, 0.12f}, kWhite);
    roof->blue = flare(bar, "Blue", {end, 0.15f, 0.14f}, kBlue);
    roof->red2 = flare(bar, "Red2", {-end, 0.15f, -0.14f}, kRed);
    roof->white2 = flare(bar, "White2", {0, 0.14f, -0.12f}, kWhite);
    roof->blue2 = flare(bar, "Blue2", {end, 0.15f, -0.14f}, kBlue);
    gyro.gyro1 = roof;
    gyro.gyro2 = front;
}

void addSiren(GameObject* car, const CarBlueprint& spec, game::GyroManage& gyro) {
    if (!spec.siren) return;
    GameObject* g = child(car, "Siren", {0, spec.shape.roofHeight, 0});
    // No clip of its own: the siren picks one of its tones when it sounds.
    hv::addAudioSource(*g, {.loop = true, .spatialBlend = 0.3f});
    auto* siren = g->addComponent<game::Siren>();
    hv::Resources& res = hv::Engine::get().resources();
    for (const char* path : {"sound/siren-wail", "sound/siren-yelp", "sound/siren-hilo"})
        if (auto clip = res.load<hv::AudioClip>(path)) siren->a.push_back(std::move(clip));
    gyro.audioSiren = siren;
}

}  // namespace

hv::VehicleTuning CarBlueprint::policeTuning() {
    hv::VehicleTuning t;
    t.mass = 1250;
    t.engineForce = 11500;
    t.torqueFalloff = 0.45f;
    t.brakeForce = 30000;
    // The origin is on the ground, so this sits the weight 0.45 above the road: low enough that
    // the tyres' grip slides the car before it could tip it over at full lock.
    t.centerOfMass = {0, 0.45f, 0.1f};
    // Lifting off slows the car the way a keyboard player expects (100 to 60 km/h in about
    // six seconds, a crawl in twenty) without touching its pace under power.
    t.engineBraking = 1.5f;
    // The whole lock at walking pace; at 100 km/h a few degrees, so a tap of the key changes
    // lane instead of leaving the road, and a held lock turns without spinning.
    t.fullLockSpeed = 6;
    t.highSteerSpeed = 32;
    t.highSpeedSteerAngle = 6.5f;
    // Off the road the car is slower (seven tenths of its pace) and looser: the tyres let go on
    // grass before the body could roll over, and it rolls out sooner there.
    t.openGroundGrip = 0.75f;
    t.openGroundPace = 0.7f;
    t.openGroundDrag = 1.2f;
    return t;
}

GameObject* buildPoliceCar(const CarBlueprint& spec) {
    const art::CarShape& s = spec.shape;
    GameObject* car = hv::createObject("Car");
    car->tag = "Player";

    auto paint = carMaterial("CarPaint", spec.paint);
    auto detail = carMaterial("CarDetail", Color::white());
    auto glass = carMaterial("CarGlass", s.glass);
    auto lamps = carMaterial("CarLamps", Color::white(), true);

    // Physics first: the controller gives the body its mass and centre when it awakes.
    auto* body = car->addComponent<hv::Rigidbody>();
    body->setAngularDrag(0.4f);
    addCarBodyColliders(car, s);
    auto* vehicle = car->addComponent<hv::VehicleController>(carTuningFor(spec));
    vehicle->maxSpeed = spec.topSpeed;

    // The car's game components.
    auto* physics = car->addComponent<game::CarPhysics>();
    physics->heliSplash = "fx/WaterSplash";
    physics->bodyColor = paint;
    car->addComponent<game::FlipHelper>();
    auto* gyro = car->addComponent<game::GyroManage>();
    car->addComponent<game::PlayerMove>();
    // The blob shadow: only a scene with the shadow quad shows it.
    car->addComponent<game::Ombre>();
    addPlayerInput(*car);  // the world's player car carries its inputs and the game loop

    // Model and fittings.
    addCarModel(child(car, "Body", {}), patrolBodyMesh(spec), {paint, detail, glass, lamps});
    addCarWheels(car, spec, vehicle, detail);
    addBeacons(car, spec, *gyro, detail, lamps);
    addSiren(car, spec, *gyro);
    addBrakeLamps(car, s, vehicle, "CarBrakeLamps");
    addHeadlights(car, s);
    // The engine sits under the bonnet; tyres, wind, knocks and the horn around the body.
    EngineSound::addTo(*child(car, "Engine", {0, s.beltLine * 0.6f, s.length * 0.3f}), vehicle);
    CarSounds::addTo(*car, vehicle);

    GameObject* seat = child(car, "InterieurCam", {-0.36f, s.beltLine + 0.3f, -0.2f});
    seat->transform().setLocalEulerAngles({4, 0, 0});

    // The sensor that water surfaces detect: it goes under when the water reaches the windows.
    GameObject* sensor = child(car, "TopWater", {0, s.beltLine, 0});
    sensor->addComponent<hv::SphereCollider>(0.3f)->setIsTrigger(true);

    car->setLayerRecursively(kCarLayer);
    sensor->tag = "TopWater";
    return car;
}

void applyCarInfo(game::CarInfo& info, const CarBlueprint& spec) {
    info.ID = spec.id;
    info.Name = spec.name;
    const GarageBars bars = spec.bars();
    info.Acc100 = bars.acc;
    info.Speed100 = bars.speed;
    info.Hand100 = bars.hand;
    info.defaultColor = spec.paint;
    info.canColor = spec.canColor;
    info.StarToUnlock = spec.starToUnlock;
    info.Price = spec.price;
}

}  // namespace content
