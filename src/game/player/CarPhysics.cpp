/*
 * Measures the player's car through its rigid body and reacts to what it hits. awake collects the
 * body, the HUD and the mission handler, and the later methods test each before use, so a scene
 * without one still runs. fixedUpdate stores the velocities that onCollisionEnter puts back after
 * a hit with traffic. FailedWater ends by reporting the loss to the mission handler.
 */
#include "game/player/CarPhysics.h"

#include <algorithm>
#include <cmath>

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
    // The paint is applied only here, so Config::COLORCAR has to hold the wanted colour before
    // this object wakes.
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
    // Without an advertising service nothing is forgiven and the hit is reported.
    return service && service->remoteSwitch(301);
}

void CarPhysics::onCollisionEnter(const hv::Collision& c) {
    // The closing speed along the contact: gliding onto the next piece of ground is no knock.
    if (c.contactCount > 0)
        rumbleFor(std::fabs(hv::Vector3::dot(c.relativeVelocity, c.contacts[0].normal)));
    if (!c.gameObject || !c.gameObject->compareTag("TrafficCar")) return;
    if (!trafficForgiven())
        if (RunLossHandler* mm = manageMission.get()) mm->ZhuangChe();
    if (hv::Rigidbody* rb = body.get()) {
        // The impact has already changed the motion by now, so the stored velocities are written
        // back and the car keeps its pace, whether the hit was forgiven or not.
        rb->setVelocity(currentVel);
        rb->setAngularVelocity(currentVelAngle);
    }
}

float CarPhysics::rumbleStrength(float impactSpeed) {
    // A bump below walking pace is felt through the wheels already; from there the pad shakes
    // harder with the impact, full strength at a crash of 25 units per second.
    constexpr float kFelt = 3, kFull = 25;
    // Written as a negation so that a NaN speed also gives 0.
    if (!(impactSpeed > kFelt)) return 0;
    // At 14 units per second this is 0.2 + 0.8 * 11 / 22 = 0.6, for which rumbleFor passes 0.1 +
    // 0.25 * 0.6 = 0.25 as the second value.
    return 0.2f + 0.8f * std::min(1.f, (impactSpeed - kFelt) / (kFull - kFelt));
}

void CarPhysics::rumbleFor(float impactSpeed) {
    const float strength = rumbleStrength(impactSpeed);
    if (strength > 0) hv::input().rumble(strength, 0.1f + 0.25f * strength);
}

void CarPhysics::FailedWater() {
    hv::input().rumble(0.6f, 0.4f);
    if (hv::Rigidbody* rb = body.get()) {
        const float s1 = static_cast<float>(Utils::nbRandomSens());
        const float s2 = static_cast<float>(Utils::nbRandomSens());
        rb->addRelativeTorque({300, 200 * s1, 200 * s2}, hv::ForceMode::Impulse);
    }
    if (!heliSplash.empty())
        hv::instantiate(heliSplash, transform().position(), transform().rotation());
    // The text tells the player not to fall into the water.
    if (HudPort* hud = myWrite.get()) hud->explainFailure("不要掉进水里 !");
    if (RunLossHandler* mm = manageMission.get()) mm->LostMission();
}

}  // namespace game
