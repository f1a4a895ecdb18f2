/*
 * Assembles a display car as a small object tree: a root holding the garage record, then child
 * objects for the body, the four wheels and, where the blueprint asks for one, the roof bar. The
 * materials are made once per car and shared by its parts.
 */
#include "content/cars/CarShowcase.h"

#include <memory>
#include <vector>

#include "content/cars/CarParts.h"
#include "content/cars/PoliceCar.h"
#include "engine/core/Api.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CarInfo.h"

namespace content {

namespace {

std::shared_ptr<hv::Material> material(const char* name, hv::Color c, bool unlit = false) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    m->setUnlit(unlit);
    return m;
}

// Materials are matched to the mesh's sub-meshes by position, so their order in the list matters.
// Mesh and list are taken by value and moved on, which lets a caller pass the same mesh again.
hv::GameObject* part(hv::GameObject* parent, const char* name, hv::Vector3 localPos,
                     std::shared_ptr<hv::Mesh> mesh,
                     std::vector<std::shared_ptr<hv::Material>> materials) {
    hv::GameObject* g = hv::createObject(name, &parent->transform());
    g->transform().setLocalPosition(localPos);
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    g->addComponent<hv::MeshRenderer>()->setSharedMaterials(std::move(materials));
    return g;
}

}  // namespace

hv::GameObject* buildCarModel(const CarBlueprint& spec) {
    const art::CarShape& s = spec.shape;
    hv::GameObject* car = hv::createObject("Car");

    auto paint = material("CarPaint", spec.paint);
    auto detail = material("CarDetail", hv::Color::white());
    auto glass = material("CarGlass", s.glass);
    auto lamps = material("CarLamps", hv::Color::white(), true);

    auto* info = car->addComponent<game::CarInfo>();
    applyCarInfo(*info, spec);
    // The record holds the very material the body is drawn with; a copy here would cut the link
    // between them.
    info->MainTexture = paint;

    part(car, "Body", {}, patrolBodyMesh(spec), {paint, detail, glass, lamps});
    // Wheels resting on the ground, where the driving car's settle.
    auto wheel = art::wheelMesh(spec.wheelRadius, spec.wheelWidth);
    // Half the track to each side: a track of 1.6 puts the wheels at -0.8 and 0.8. Their centres
    // stand one radius up, so the tyres touch height 0.
    const float x = spec.track * 0.5f;
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const hv::Vector3 at[4] = {{-x, spec.wheelRadius, spec.frontAxle},
                               {x, spec.wheelRadius, spec.frontAxle},
                               {-x, spec.wheelRadius, spec.rearAxle},
                               {x, spec.wheelRadius, spec.rearAxle}};
    for (int i = 0; i < 4; ++i)
        part(car, names[i], at[i], wheel, {detail});
    // A width of zero or less means no bar.
    if (spec.lightBarWidth > 0)
        part(car, "LightBar", {0, s.roofHeight, (s.roofFront + s.roofRear) * 0.5f},
             art::lightBarMesh(spec.lightBarWidth), {detail, lamps});
    return car;
}

}  // namespace content
