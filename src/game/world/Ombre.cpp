/*
 * Each update casts a ray down from above the car, then poses the shadow quad for water or for
 * ground. The measured distance sets the quad's height and, over ground, its opacity. start must
 * have found the quad, or update returns at once.
 */
#include "game/world/Ombre.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Utils.h"

namespace game {

using hv::Vector3;

// Distance 1 gives about 0.67, and the floor takes over at about 10.
float Ombre::groundAlpha(float d) const {
    return std::max(kMinAlpha, d * aAlpha + bAlpha);
}

bool Ombre::shadowShown() const {
    const hv::Renderer* r = shadowRenderer_.get();
    return r && r->enabled();
}

void Ombre::start() {
    layerMaskGun = 528;
    newPosition = Vector3::zero();
    ombrePlane = hv::GameObject::find("OmbrePlane");
    watterEffect = hv::GameObject::find("WatterPlane");
    aAlpha = -0.063043475f;
    bAlpha = 0.7304348f;
    if (hv::GameObject* plane = ombrePlane.get()) {
        if (auto* r = plane->getComponent<hv::Renderer>()) {
            shadowRenderer_ = r;
            material = r->material();
        }
    }
}

void Ombre::show(bool on) {
    if (hv::Renderer* r = shadowRenderer_.get()) r->setEnabled(on);
}

void Ombre::update() {
    hv::GameObject* plane = ombrePlane.get();
    if (!plane) return;
    const hv::Transform& car = transform();
    // Starting one unit up makes distance 1 mean that the surface is level with the car's own
    // position.
    Vector3 p = car.position() + Vector3::up();
    hv::RaycastHit hit;
    hv::PhysicsWorld* world = hv::physics();
    // Water is a trigger volume whose top is the surface, so triggers count.
    const bool found =
        world && world->raycast(p, Vector3::down(), kRayLength, static_cast<uint32_t>(layerMaskGun),
                                hit, hv::QueryTriggers::Collide);
    Vector3 normal = Vector3::up();
    if (found) {
        distance = hit.distance;
        normal = hit.normal;
        // Set only on a hit, so after a miss the last surface still decides which branch below
        // runs.
        isWatter = hit.transform().gameObject().layer() == kWaterLayer;
        // At or below the surface the car is in the water: no shadow to see.
        show(!isWatter || distance > 1);
    } else {
        distance = kRayLength;
        show(false);
    }
    // Only the car's heading is used; its pitch and roll are left out so that the quad follows the
    // surface.
    const hv::Quaternion turn = hv::Quaternion::euler(0, car.localEulerAngles().y, 0);
    hv::Transform& quad = plane->transform();
    if (isWatter) {
        // The step ahead comes after the raycast, so the height measured under the car is reused
        // there.
        p += car.forward();
        newPosition = {p.x, p.y - (distance - kWaterLift), p.z};
        quad.setPosition(newPosition);
        if (hv::GameObject* ripple = watterEffect.get())
            ripple->transform().setPosition(newPosition);
        quad.setRotation(hv::Quaternion::fromToRotation(Vector3::up(), normal) * turn);
        if (material) {
            hv::Color c = material->color();
            c.a = kWaterAlpha;
            material->setColor(c);
        }
    } else {
        // With the car at height 5 and ground at 3, p.y is 6 and distance 3, giving 3.12, just
        // above the ground.
        newPosition = {p.x, p.y - (distance - kGroundLift), p.z};
        quad.setPosition(newPosition);
        // Starts from the quad's present up vector, so tilt carries over between frames; the water
        // branch sets it directly.
        const Vector3 up = Utils::SmoothVector(quad.up(), normal, kTiltInverseSpeed);
        quad.setRotation(hv::Quaternion::fromToRotation(Vector3::up(), up) * turn);
        if (material) {
            hv::Color c = material->color();
            c.a = groundAlpha(distance);
            material->setColor(c);
        }
    }
}

}  // namespace game
