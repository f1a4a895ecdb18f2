/*
 * Builds the pieces that cars are assembled from: materials, child objects, models, colliders,
 * wheels, headlights and brake lamps. The builders share the shape and blueprint numbers, measured
 * from an origin at ground level in the middle of the car, with y up and z forward. The wheel
 * mounts have to travel in order: carTuningFor computes them, the vehicle controller is created
 * with them, and addCarWheels reads them from there. The lamp builders hand their lights or
 * material to a component on the object they create.
 */
#include "content/cars/CarParts.h"

#include <algorithm>

#include "content/art/AiCarModels.h"
#include "content/art/NightLamp.h"
#include "content/art/ProceduralTextures.h"
#include "content/cars/BrakeLights.h"
#include "content/cars/WheelVisuals.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {
// The wheel mounts come out right only if the physics world pulls with the same gravity.
constexpr float kGravity = 9.81f;
}

std::shared_ptr<hv::Material> carMaterial(const char* name, hv::Color c, bool unlit) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    m->setUnlit(unlit);
    return m;
}

hv::GameObject* carChild(hv::GameObject* parent, const char* name, hv::Vector3 localPos) {
    hv::GameObject* g = hv::createObject(name, &parent->transform());
    g->transform().setLocalPosition(localPos);
    return g;
}

void addCarModel(hv::GameObject* g, std::shared_ptr<hv::Mesh> mesh,
                 std::vector<std::shared_ptr<hv::Material>> materials) {
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->addComponent<hv::MeshRenderer>();
    r->castShadows = false;
    r->setSharedMaterials(std::move(materials));
}

// The spring settles by g / (4 × stiffness) under the car's weight.
hv::VehicleTuning carTuningFor(const CarBlueprint& spec) {
    hv::VehicleTuning t = spec.tuning;
    t.wheelRadius = spec.wheelRadius;
    const float sag = kGravity / (4 * t.suspensionStiffness);
    // Once settled, the hub hangs the rest length minus the sag below the mount, which is one
    // wheel radius above y = 0, so the tyres just touch the ground there. With radius 0.42, rest
    // length 0.45 and a stiffness of 30, the sag is about 0.08 and the mount about 0.79.
    const float top = spec.wheelRadius + t.suspensionRestLength - sag;
    const float x = spec.track * 0.5f;
    // Front left, front right, rear left, rear right: addCarWheels names its wheels by the same
    // indices.
    t.wheelPositions = {{{-x, top, spec.frontAxle},
                         {x, top, spec.frontAxle},
                         {-x, top, spec.rearAxle},
                         {x, top, spec.rearAxle}}};
    return t;
}

std::shared_ptr<hv::Mesh> patrolBodyMesh(const CarBlueprint& spec) {
    // A copy, so the widened band does not alter the blueprint.
    art::CarShape s = spec.shape;
    if (s.stripes) {
        // A band tall enough for the lettering to read at a glance.
        s.stripeLow = std::max(s.bodyBottom + 0.1f, s.stripeLow - 0.05f);
        // The limits keep the band 0.1 above the bottom and 0.12 below the belt line. A bottom of
        // 0.27, a belt line of 0.66 and stripes from 0.42 to 0.52 give 0.37 to 0.54, as the upper
        // limit wins over 0.56.
        s.stripeHigh = std::min(s.beltLine - 0.12f, s.stripeHigh + 0.04f);
    }
    hv::MeshBuilder mb;
    art::addCarBody(mb, s);
    art::addWheelArches(mb, s, {spec.frontAxle, spec.rearAxle}, spec.wheelRadius);
    const float doors = (s.cabinFront + s.cabinRear) * 0.5f;
    art::addDoorSeams(mb, s, {doors + 0.05f, s.cabinRear + 0.2f});
    art::addMirrors(mb, s);
    if (s.stripes) art::addDoorLettering(mb, s, "POLICE", (s.cabinFront + doors) * 0.5f);
    return mb.build("PoliceCarBody");
}

void addCarBodyColliders(hv::GameObject* car, const art::CarShape& s) {
    hv::PhysicMaterial slick;
    slick.friction = 0.25f;
    // Minimum takes the lower friction of the two surfaces, so a scrape along a rough wall slides
    // at 0.25 instead of gripping and turning the car.
    slick.frictionCombine = hv::MaterialCombine::Minimum;
    const float hullH = s.beltLine - s.bodyBottom;
    auto* hull = car->addComponent<hv::BoxCollider>(hv::Vector3{s.width, hullH, s.length},
                                                    hv::Vector3{0, s.bodyBottom + hullH * 0.5f, 0});
    hull->setMaterial(slick);
    const float cabinH = s.roofHeight - s.beltLine;
    const float cabinL = s.cabinFront - s.cabinRear;
    // The box takes 0.8 of the cabin's length at its foot: a cabin from -1.3 to 0.55 gives 1.48,
    // centred at -0.375.
    auto* cabin = car->addComponent<hv::BoxCollider>(
        hv::Vector3{s.width - 0.2f, cabinH, cabinL * 0.8f},
        hv::Vector3{0, s.beltLine + cabinH * 0.5f, (s.cabinFront + s.cabinRear) * 0.5f});
    cabin->setMaterial(slick);
}

void addCarWheels(hv::GameObject* car, const CarBlueprint& spec, hv::VehicleController* vehicle,
                  const std::shared_ptr<hv::Material>& detail) {
    auto* visuals = car->addComponent<WheelVisuals>();
    visuals->vehicle = vehicle;
    auto mesh = art::wheelMesh(spec.wheelRadius, spec.wheelWidth);
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (size_t i = 0; i < 4; ++i) {
        // The start position has the spring at full stretch, which is the sag below the settled
        // hub height.
        const hv::Vector3 rest = vehicle->tuning.wheelPositions[i] -
                                 hv::Vector3{0, vehicle->tuning.suspensionRestLength, 0};
        hv::GameObject* w = carChild(car, names[i], rest);
        addCarModel(w, mesh, {detail});
        visuals->wheels[i] = w;
    }
}

hv::GameObject* addHeadlights(hv::GameObject* car, const art::CarShape& s) {
    hv::GameObject* holder = carChild(car, "Headlights", {});
    auto* lamp = holder->addComponent<art::NightLamp>();
    auto glow = carMaterial("HeadlightGlow", {1, 0.95f, 0.8f, 0.85f}, true);
    glow->setRenderMode(hv::RenderMode::Additive);
    glow->setMainTexture(art::glowTexture());
    const float front = s.length * 0.5f, y = s.beltLine - 0.22f, x = s.width * 0.5f - 0.32f;
    for (float side : {-1.0f, 1.0f}) {
        hv::GameObject* beam = carChild(holder, side < 0 ? "BeamL" : "BeamR", {side * x, y, front});
        // Aimed down onto the road some fifteen metres ahead, and a little outward.
        beam->transform().setLocalEulerAngles({1.5f, side * 3, 0});
        auto* light = beam->addComponent<hv::Light>();
        light->type = hv::LightType::Spot;
        light->color = {1, 0.94f, 0.8f, 1};
        // Bright: the beams reach the road at a grazing angle, which lights it only faintly.
        light->intensity = 4.5f;
        light->range = 45;
        light->spotAngle = 58;
        lamp->lights.push_back(light);
        // Set 0.04 ahead of the nose so that the body's front does not cover it or flicker through
        // it.
        hv::GameObject* bulb = carChild(holder, "Glow", {side * x, y, front + 0.04f});
        bulb->transform().setLocalScale({0.7f, 0.45f, 1});
        bulb->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::quad({1, 1});
        auto* r = bulb->addComponent<hv::MeshRenderer>();
        r->setSharedMaterial(glow);
        r->castShadows = false;
        // The quad faces -z: turned round to shine forward.
        bulb->transform().setLocalEulerAngles({0, 180, 0});
        lamp->glows.push_back(bulb);
    }
    return holder;
}

BrakeLights* addBrakeLamps(hv::GameObject* car, const art::CarShape& s,
                           hv::VehicleController* vehicle, const char* materialName) {
    hv::GameObject* brakes = carChild(car, "BrakeLamps", {});
    // The renderer and BrakeLights share this material, so a colour set there shows on the mesh.
    // It starts in the same red as the default dark colour of BrakeLights.
    auto brakeMaterial = carMaterial(materialName, {0.35f, 0.02f, 0.02f, 1}, true);
    addCarModel(brakes, art::brakeLampMesh(s), {brakeMaterial});
    auto* lights = brakes->addComponent<BrakeLights>();
    lights->vehicle = vehicle;
    lights->lamps = brakeMaterial;
    return lights;
}

}  // namespace content
