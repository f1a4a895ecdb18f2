#include "content/world/Viewpoints.h"

#include <cmath>

#include "content/world/DayNightCycle.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/math/ParseWhole.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/CameraMove.h"

namespace content::world {

const std::vector<Viewpoint>& viewpoints() {
    static const std::vector<Viewpoint> list = {
        {"spawn", {kDefaultSpawnX, kDefaultSpawnZ}, 90},  // along the north straight
        {"village", {200, 205}, 0},                       // up the avenue to the signalled crossing
        {"church", {155, 470}, 180},                      // across the square to the church's front
        {"airfield", {990, 120}, 20},                     // along the apron toward the hangar
        {"farm", {215, -865}, 238},   // over the yard to the barn and the windmill
        {"lake", {-790, -615}, 195},  // from the north shore across the lake
        {"temple", {-1080, 575}, 0},  // up the hill through the temple gate
    };
    return list;
}

const Viewpoint* findViewpoint(std::string_view name) {
    for (const Viewpoint& v : viewpoints())
        if (name == v.name) return &v;
    return nullptr;
}

WorldStart& WorldStart::of(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    if (!res.hasAsset(kAssetPath))
        res.registerAsset(kAssetPath, [] { return std::make_shared<WorldStart>(); });
    return *res.load<WorldStart>(kAssetPath);
}

std::optional<bool> WorldStart::applyOption(hv::Engine& engine, const std::string& key,
                                            const std::string& value, std::string& error) {
    if (key == "viewpoint") {
        const Viewpoint* v = findViewpoint(value);
        if (!v) {
            error = "--viewpoint: no viewpoint '" + value + "' (spawn, village, church, " +
                    "airfield, farm, lake, temple)";
            return false;
        }
        of(engine).viewpoint = *v;
        return true;
    }
    if (key == "hour") {
        float h = -1;
        if (!hv::parseWhole(value, h) || h < 0 || h > 24) {
            error = "--hour wants a time of day 0..24, got '" + value + "'";
            return false;
        }
        of(engine).hour = h;
        return true;
    }
    return std::nullopt;
}

void WorldStartPose::start() {
    if (hour)
        if (auto* cycle = hv::findObjectOfType<DayNightCycle>()) {
            cycle->hour = *hour;
            cycle->apply();
        }
    if (!viewpoint) return;
    hv::GameObject* car = hv::GameObject::find("Player");
    if (!car) return;
    // On the ground (or the road or bridge) under the point, whatever stands there.
    hv::Vector3 p{viewpoint->at.x, 400, viewpoint->at.y};
    hv::RaycastHit hit;
    if (hv::PhysicsWorld* w = hv::physics();
        w &&
        w->raycast(p, hv::Vector3::down(), 800, 1u << kGroundLayer, hit, hv::QueryTriggers::Ignore))
        p.y = hit.point.y + 0.3f;
    const hv::Quaternion facing = hv::Quaternion::euler(0, viewpoint->yaw, 0);
    if (auto* body = car->getComponent<hv::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    car->transform().setPositionAndRotation(p, facing);
    // The chase camera starts behind the car rather than flying in from the old spot.
    if (hv::GameObject* cam = hv::GameObject::find("Main Camera")) {
        const hv::Vector3 back = facing * hv::Vector3{0, 3.5f, -9};
        cam->transform().setPosition(p + back);
        cam->transform().lookAt(p + facing * hv::Vector3{0, 1.2f, 8});
    }
}

}  // namespace content::world
