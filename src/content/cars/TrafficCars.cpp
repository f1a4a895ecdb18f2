#include "content/cars/TrafficCars.h"

#include <array>
#include <iterator>
#include <memory>
#include <utility>

#include "content/art/CarModel.h"
#include "content/art/FarCarModel.h"
#include "content/art/TrafficCarModels.h"
#include "content/cars/EngineSound.h"
#include "content/cars/TrafficLamps.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/TSSimpleCar.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSystem.h"

namespace content {

namespace {

using hv::GameObject;
using hv::Vector3;

// Metres within which a traffic car's engine is heard: beyond, it gives its voice up.
constexpr float kTrafficHearing = 60;

/// What all cars of one engine share: the models' art (made on first use) and the lamps.
struct TrafficArt {
    std::unique_ptr<art::TrafficCarArt> models[art::kTrafficModelCount];
    TrafficLampMaterials lamps = TrafficLampMaterials::make();
    std::shared_ptr<hv::Material> detail, glass;
    /// The far level's: colours from its vertices, lit; its lamps unlit.
    std::shared_ptr<hv::Material> far, farLamps;
    static constexpr size_t kPaints = std::size(art::kTrafficPaints);
    std::shared_ptr<hv::Mesh> farCars[art::kTrafficModelCount][kPaints];
    int paintsUsed = 0;

    const art::TrafficCarArt& model(art::TrafficModel m) {
        auto& slot = models[static_cast<int>(m)];
        if (!slot) slot = std::make_unique<art::TrafficCarArt>(art::trafficCarArt(m));
        return *slot;
    }
    /// The far mesh of model `m` in paint `p`, shared by the cars that wear it.
    const std::shared_ptr<hv::Mesh>& farCar(art::TrafficModel m, size_t p) {
        auto& slot = farCars[static_cast<int>(m)][p];
        if (!slot) {
            const art::TrafficCarArt& a = model(m);
            slot = art::bakeFarCar(*a.farPaint, *a.farTrim, art::kTrafficPaints[p]);
        }
        return slot;
    }
};

std::shared_ptr<hv::Material> material(const char* name, hv::Color c) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    return m;
}

GameObject* child(GameObject* parent, const char* name, Vector3 localPos) {
    GameObject* g = hv::createObject(name, &parent->transform());
    g->transform().setLocalPosition(localPos);
    return g;
}

/// A renderer of one level of the car: no shadow (the car's blob shadow is enough) and left
/// out in the fog; measured to the far level's bounds, so every level swaps at one distance.
hv::MeshRenderer* carLevel(GameObject* g, std::shared_ptr<hv::Mesh> mesh, hv::MeshRenderer* group) {
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->addComponent<hv::MeshRenderer>();
    r->castShadows = false;
    // Lost in the fog, a car is not drawn at all.
    r->cullInFog = true;
    if (group) {
        r->lodGroup = group;
        r->lodFar = art::kWheelDetailDistance;
    } else {
        r->lodNear = art::kWheelDetailDistance;
    }
    return r;
}

GameObject* buildTrafficCar(TrafficArt& shared, art::TrafficModel model) {
    const art::TrafficCarArt& a = shared.model(model);
    GameObject* car = hv::createObject(std::string("Traffic") + art::trafficModelName(model));
    car->tag = "TrafficCar";

    // Physics and the driver first: the car's body takes them when it awakes.
    auto* body = car->addComponent<hv::Rigidbody>();
    body->setMass(a.mass);
    body->setIsKinematic(true);
    const float hullBottom = a.wheelRadius * 0.9f;
    car->addComponent<hv::BoxCollider>(Vector3{a.width, a.height - hullBottom, a.length},
                                       Vector3{0, (a.height + hullBottom) * 0.5f, 0});
    auto* driver = car->addComponent<traffic::TrafficDriver>();
    driver->halfLength = a.length * 0.5f;
    driver->halfWidth = a.width * 0.5f;

    // The engine note every car shares, measured from the lane's motion; only the cars near
    // the listener take a voice.
    EngineNote note;
    note.minDistance = 4;
    note.maxDistance = kTrafficHearing;
    EngineSound* engine = EngineSound::addTo(
        *child(car, "Engine", {0, a.height * 0.5f, a.length * 0.3f}), nullptr, note, 0.5f);
    engine->hearing = kTrafficHearing;
    // Knocked out of traffic, the car's engine dies; back in traffic, it runs again.
    engine->switchedOff = [crashed = hv::Ref<traffic::TrafficDriver>(driver)] {
        const traffic::TrafficDriver* d = crashed.get();
        return d && d->crashed;
    };

    // Afar the whole car is one mesh in its paint, wheels and lamps baked in; they need not
    // turn there. At night its lamps glow on a mesh of their own.
    const size_t paint = static_cast<size_t>(shared.paintsUsed++) % TrafficArt::kPaints;
    GameObject* farObject = child(car, "Far", {});
    hv::MeshRenderer* far = carLevel(farObject, shared.farCar(model, paint), nullptr);
    far->setSharedMaterial(shared.far);
    hv::MeshRenderer* farLamps = carLevel(child(farObject, "FarLamps", {}), a.farLamps, nullptr);
    farLamps->lodGroup = far;
    farLamps->setSharedMaterial(shared.farLamps);
    farLamps->setEnabled(false);

    GameObject* shape = child(car, "Body", {});
    hv::MeshRenderer* renderer = carLevel(shape, a.body, far);
    renderer->setSharedMaterials({material("TrafficPaint", art::kTrafficPaints[paint]),
                                  shared.detail, shared.glass, shared.lamps.headOff,
                                  shared.lamps.tailOff});

    auto* simple = car->addComponent<game::TSSimpleCar>();
    simple->MaxSpeed = a.maxSpeed;
    simple->currentMaxSpeed = a.maxSpeed;
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const std::array<Vector3, 4> at = a.wheelCentres();
    for (size_t i = 0; i < 4; ++i) {
        GameObject* w = child(car, names[i], at[i]);
        carLevel(w, a.wheel, far)->setSharedMaterial(shared.detail);
        const float d = 2 * a.wheelRadius;
        w->addComponent<hv::BoxCollider>(Vector3{a.wheelRadius * 0.7f, d, d})->setEnabled(false);
        simple->AllWheels[i] = w;
    }

    auto* lamps = car->addComponent<TrafficLamps>();
    lamps->body = renderer;
    lamps->car = simple;
    lamps->farLamps = farLamps;
    lamps->materials = shared.lamps;
    lamps->headSlot = art::kSlotLamps;
    lamps->tailSlot = art::kSlotTailLamps;
    return car;
}

}  // namespace

void registerTrafficCars(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    EngineSound::registerClip(res);
    auto shared = std::make_shared<TrafficArt>();
    shared->detail = material("TrafficDetail", hv::Color::white());
    shared->glass = material("TrafficGlass", {0.12f, 0.16f, 0.22f, 1});
    shared->far = material("TrafficFar", hv::Color::white());
    shared->farLamps = material("TrafficFarLamps", hv::Color::white());
    shared->farLamps->setUnlit(true);
    for (int i = 0; i < art::kTrafficModelCount; ++i) {
        const auto m = static_cast<art::TrafficModel>(i);
        res.registerTemplate(art::trafficTemplatePath(m),
                             [shared, m] { return buildTrafficCar(*shared, m); });
    }
}

ReportSection trafficReportSection() {
    return {"traffic", [](hv::JsonWriter& j) {
                const traffic::TrafficSystem* s = traffic::TrafficSystem::find();
                if (!s) {
                    j.null();
                    return;
                }
                const traffic::TrafficSystem::Stats& st = s->stats();
                j.beginObject();
                j.key("density").value(s->density());
                j.key("pool").value(s->poolCount());
                j.key("active").value(st.active);
                j.key("crashed").value(st.crashed);
                j.key("spawned").value(st.spawned);
                j.key("recycled").value(st.recycled);
                j.endObject();
            }};
}

}  // namespace content
