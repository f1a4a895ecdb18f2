/*
 * Registers what the player's car needs in the resource system and describes that car for the
 * report. Templates are stored as functions that build the object, so registering them builds no
 * car. The registration call also passes the engine on to the test ground, the AI cars and the
 * traffic, so one call sets up all of them. The report looks the car up by name when its function
 * runs and keeps no pointer between reports.
 */
#include "content/cars/CarContent.h"

#include "content/art/SirenSounds.h"
#include "content/cars/AiCars.h"
#include "content/cars/CarSounds.h"
#include "content/cars/PoliceCar.h"
#include "content/cars/TestGround.h"
#include "content/cars/TrafficCarShow.h"
#include "content/cars/TrafficCars.h"
#include "engine/core/Api.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

/// Throws its particles once, when it starts.
class SplashBurst : public hv::Component {
public:
    int count = 60;
    void start() override {
        // Without an emitter on the same object nothing is thrown.
        if (auto* e = gameObject().getComponent<hv::ParticleEmitter>()) e->emitBurst(count);
    }
};

hv::GameObject* waterSplash() {
    hv::GameObject* g = hv::createObject("WaterSplash");
    auto* e = g->addComponent<hv::ParticleEmitter>();
    // Continuous emission is off, so the burst of 60 from SplashBurst is the whole effect; it fits
    // under the limit of 80.
    e->emit = false;
    e->lifetime = 1.1f;
    e->lifetimeVariation = 0.3f;
    e->startSize = 0.5f;
    e->endSize = 1.4f;
    e->startColor = {0.85f, 0.92f, 1, 0.9f};
    e->endColor = {0.85f, 0.92f, 1, 0};
    e->velocity = {0, 6, 0};
    e->randomVelocity = {3, 2, 3};
    e->emitterExtents = {1.2f, 0.2f, 2};
    e->gravity = 9.81f;
    e->maxParticles = 80;
    g->addComponent<SplashBurst>();
    // Particles live about 1.4 seconds at most, so the object goes after the last one has faded.
    hv::destroy(g, 2.5f);
    return g;
}

}  // namespace

CarBlueprint patrolCarBlueprint() {
    // The struct's default values are the patrol car.
    return CarBlueprint{};
}

void registerCars(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerMissing({{"sound/siren-wail", art::sirenWailClip},
                         {"sound/siren-yelp", art::sirenYelpClip},
                         {"sound/siren-hilo", art::sirenHiLoClip},
                         {"sound/camera-zoom", art::zoomClip}},
                        hv::AssetMaking::AnyThread);  // synthesised from numbers alone
    CarSounds::registerClips(res);
    res.registerTemplate("fx/WaterSplash", [] { return waterSplash(); });
    res.registerTemplate("car/Car1", [] { return buildPoliceCar(patrolCarBlueprint()); });
    registerTestGround(engine);
    registerAiCars(engine);
    registerTrafficCars(engine);
    registerTrafficCarShow(engine);
}

ReportSection playerReportSection() {
    return {"player", [](hv::JsonWriter& j) {
                hv::GameObject* car = hv::GameObject::find("Player");
                if (!car) {
                    j.null();
                    return;
                }
                const hv::Transform& t = car->transform();
                const hv::Vector3 p = t.position();
                // Either component may be absent; its values are then written as 0, so the keys
                // stay the same.
                const auto* physics = car->getComponent<game::CarPhysics>();
                const auto* vehicle = car->getComponent<hv::VehicleController>();
                j.beginObject();
                j.key("position").beginArray().value(p.x).value(p.y).value(p.z).endArray();
                j.key("heading").value(t.eulerAngles().y);
                j.key("speed").value(physics ? physics->Speed : 0.f);
                j.key("motor").value(vehicle ? vehicle->motorInput : 0.f);
                j.key("steer").value(vehicle ? vehicle->steerInput : 0.f);
                j.key("brake").value(vehicle ? vehicle->brakeInput : 0.f);
                j.endObject();
            }};
}

}  // namespace content
