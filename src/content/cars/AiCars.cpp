/*
 * Turns a look and a mission's settings into a complete computer-driven car. The look first
 * becomes a blueprint with proportions, wheels and tuning; the builder then puts physics, vehicle
 * controller, driver components, model, lamps, sounds and a sensor on one new object. The vehicle
 * controller is the shared link: lamps, wheels and sounds are handed its pointer, so it has to be
 * created before them. Speed limit and waiting behaviour come straight from the spec and bypass
 * the blueprint.
 */
#include "content/cars/AiCars.h"

#include "content/cars/AiCarShow.h"
#include "content/cars/BrakeLights.h"
#include "content/cars/CarParts.h"
#include "content/cars/CarSounds.h"
#include "content/cars/EngineSound.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/AIMoveToPoint.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

using hv::GameObject;
using hv::Vector3;

constexpr int kSensorLayer = 12;

// The computer's cars keep the plain controller's response (no engine braking, the straight
// steering fade): their drivers' gains are set for it.
hv::VehicleTuning aiTuning(float mass) {
    // Engine and brake force grow with the mass, so a heavy car pulls and brakes like a light one:
    // 1100 gives 7920 and 22880, 2200 gives 15840 and 45760, in both cases 7.2 and 20.8 per unit
    // of mass. Fields not set here keep the defaults of VehicleTuning, not the police tuning.
    hv::VehicleTuning t;
    t.torqueFalloff = 0.45f;
    t.mass = mass;
    t.engineForce = 9000 * mass / 1250;
    t.brakeForce = 26000 * mass / 1250;
    t.wheelFriction = 2.6f;
    t.centerOfMass = {0, 0.38f, 0.05f};
    return t;
}

}  // namespace

CarBlueprint aiCarBlueprint(const art::AiCarLook& look) {
    CarBlueprint b;
    b.id = "ai";
    b.name = "AI";
    b.shape = art::aiCarShape(look);
    b.paint = look.paint;
    b.lightBarWidth = 0;
    b.siren = false;
    // The shape has to be set before this, because the axles are measured inwards from the car's
    // ends. With a length of 4.4, half is 2.2, which puts a Racer's axles at 1.35 and -1.35.
    const float half = b.shape.length * 0.5f;
    switch (look.kind) {
        case art::AiCarKind::Racer:
            b.wheelRadius = 0.34f;
            b.wheelWidth = 0.3f;
            b.track = 1.62f;
            b.frontAxle = half - 0.85f;
            b.rearAxle = -half + 0.85f;
            b.tuning = aiTuning(1100);
            // The override has to follow aiTuning, whose result replaces the whole tuning and
            // would put the grip back to 2.6.
            b.tuning.wheelFriction = 2.9f;
            break;
        case art::AiCarKind::Limousine:
            b.wheelRadius = 0.37f;
            b.track = 1.6f;
            b.frontAxle = half - 1.05f;
            b.rearAxle = -half + 1.2f;
            b.tuning = aiTuning(2200);
            break;
        case art::AiCarKind::Gangster:
            b.wheelRadius = 0.35f;
            b.track = 1.58f;
            b.frontAxle = half - 0.95f;
            b.rearAxle = -half + 0.95f;
            b.tuning = aiTuning(1450);
            break;
        case art::AiCarKind::Civilian:
            b.wheelRadius = 0.32f;
            b.track = 1.5f;
            b.frontAxle = half - 0.75f;
            b.rearAxle = -half + 0.7f;
            b.tuning = aiTuning(1050);
            break;
        case art::AiCarKind::SportsSaloon:
            b.wheelRadius = 0.35f;
            b.wheelWidth = 0.3f;
            b.track = 1.64f;
            b.frontAxle = half - 0.9f;
            b.rearAxle = -half + 0.9f;
            b.tuning = aiTuning(1300);
            b.tuning.wheelFriction = 2.8f;
            break;
        case art::AiCarKind::Pickup:
            b.wheelRadius = 0.46f;
            b.wheelWidth = 0.32f;
            b.track = 1.66f;
            b.frontAxle = half - 0.95f;
            b.rearAxle = -half + 1.1f;
            b.tuning = aiTuning(1700);
            break;
        case art::AiCarKind::HotHatch:
            b.wheelRadius = 0.33f;
            b.track = 1.56f;
            b.frontAxle = half - 0.7f;
            b.rearAxle = -half + 0.65f;
            b.tuning = aiTuning(1000);
            b.tuning.wheelFriction = 2.8f;
            break;
    }
    return b;
}

game::AIMain* buildAiCar(const AiCarSpec& spec, hv::Transform& parent, const Vector3& at, float yaw,
                         game::AIChecks* firstGroup, const std::string& name) {
    const CarBlueprint bp = aiCarBlueprint(spec.look);
    const art::CarShape& s = bp.shape;
    GameObject* car = hv::createObject(name, &parent);
    car->transform().setPosition(at);
    car->transform().setRotation(hv::Quaternion::euler(0, yaw, 0));

    auto* body = car->addComponent<hv::Rigidbody>();
    body->setAngularDrag(0.4f);
    body->setIsKinematic(true);
    addCarBodyColliders(car, s);
    // carTuningFor works out the wheel mounts from the blueprint, and addCarWheels reads them back
    // from this controller.
    auto* vehicle = car->addComponent<hv::VehicleController>(carTuningFor(bp));
    // The limit comes from the spec; the blueprint's own topSpeed stays at its default and plays
    // no part in this builder.
    vehicle->maxSpeed = spec.topSpeed;

    car->addComponent<game::AIMoveToPoint>();
    auto* ai = car->addComponent<game::AIMain>();
    ai->firstCheck = firstGroup;
    ai->modeCourse = spec.modeCourse;
    ai->waitBegin = spec.waitBegin;
    ai->WaitPlayerStart = spec.WaitPlayerStart;
    ai->waitBeginDist = spec.waitBeginDist;
    ai->canExplose = spec.canExplose;
    ai->DontHit = spec.DontHit;
    ai->balloonExplode = spec.balloonExplode;

    // These materials are made anew for each car, so recolouring one car's paint leaves the others
    // alone.
    auto paint = carMaterial("AiCarPaint", bp.paint);
    auto detail = carMaterial("AiCarDetail", hv::Color::white());
    auto glass = carMaterial("AiCarGlass", s.glass);
    auto lamps = carMaterial("AiCarLamps", hv::Color::white(), true);
    addCarModel(carChild(car, "Body", {}), art::carBodyMesh(s), {paint, detail, glass, lamps});
    addCarModel(carChild(car, "Trim", {}), art::aiCarExtrasMesh(spec.look, s), {detail});
    addBrakeLamps(car, s, vehicle, "AiCarBrakeLamps");
    addHeadlights(car, s);
    addCarWheels(car, bp, vehicle, detail);

    // The origin is at mid-length, so 0.3 of the length lies well towards the nose: z 1.32 for a
    // car 4.4 long.
    GameObject* engine = carChild(car, "Engine", {0, s.beltLine, s.length * 0.3f});
    EngineSound::addTo(*engine, vehicle);
    // Their tyres and knocks too; the wind is what the player hears in his own car.
    CarSoundTuning heard;
    heard.windLevel = 0;
    CarSounds::addTo(*car, vehicle, heard, false);

    // The sensor the checkpoints count and the water sees, two levels below the car.
    GameObject* sensors = carChild(car, "Sensors", {});
    GameObject* sensor = carChild(sensors, "Sensor", {});
    // As a trigger it reports overlaps without pushing anything. The box is raised by 0.1, so a
    // belt line of 0.9 gives a span from 0.1 to 1.0 above the car's origin.
    sensor
        ->addComponent<hv::BoxCollider>(Vector3{s.width, s.beltLine, s.length},
                                        Vector3{0, s.beltLine * 0.5f + 0.1f, 0})
        ->setIsTrigger(true);
    sensor->setLayer(kSensorLayer);
    return ai;
}

void registerAiCars(hv::Engine& engine) {
    // The clips of CarSounds, which the AI cars use too, are registered separately by
    // registerCars.
    EngineSound::registerClip(engine.resources());
    registerAiCarShow(engine);
}

}  // namespace content
