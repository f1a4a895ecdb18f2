#include "game/player/CarPhysics.h"

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "platform/ads/AdService.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

void CarPhysics::awake() {
    body = gameObject().getComponent<hv::Rigidbody>();
    thisTransform = &transform();
    controller = gameObject().getComponent<hv::VehicleController>();
    if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
        myWrite = cam->getComponent<HudPort>();
    if (hv::GameObject* missions = hv::GameObject::find("Missions"))
        manageMission = missions->getComponent<RunLossHandler>();
    if (bodyColor) bodyColor->setColor(Config::COLORCAR);
}

void CarPhysics::update() {
    const hv::Rigidbody* rb = body.get();
    if (!rb) return;
    Speed = hv::Vector3::dot(rb->velocity(), transform().forward());
    if (Speed > Config::MaxSpeed && !RunState::inMission()) Config::MaxSpeed = Speed;
}

void CarPhysics::fixedUpdate() {
    if (const hv::Rigidbody* rb = body.get()) {
        currentVel = rb->velocity();
        currentVelAngle = rb->angularVelocity();
    }
}

bool CarPhysics::trafficForgiven() {
    const ads::AdService* service = ads::AdService::find();
    return service && service->remoteSwitch(301);
}

void CarPhysics::onCollisionEnter(const hv::Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("TrafficCar")) return;
    if (!trafficForgiven())
        if (RunLossHandler* mm = manageMission.get()) mm->ZhuangChe();
    if (hv::Rigidbody* rb = body.get()) {
        rb->setVelocity(currentVel);
        rb->setAngularVelocity(currentVelAngle);
    }
}

void CarPhysics::FailedWater() {
    if (hv::Rigidbody* rb = body.get()) {
        const float s1 = static_cast<float>(Utils::nbRandomSens());
        const float s2 = static_cast<float>(Utils::nbRandomSens());
        rb->addRelativeTorque({300, 200 * s1, 200 * s2}, hv::ForceMode::Impulse);
    }
    if (!heliSplash.empty())
        hv::instantiate(heliSplash, transform().position(), transform().rotation());
    if (HudPort* hud = myWrite.get()) hud->explainFailure("不要掉进水里 !");
    if (RunLossHandler* mm = manageMission.get()) mm->LostMission();
}

}  // namespace game
