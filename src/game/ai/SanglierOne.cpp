/*
 * Takes a boar through a single wake: awake() collects its parts and hides the model, and
 * fixedUpdate() shows it by distance, wakes it, then moves and turns it. isActivate says that it
 * is acting now, while isOnceActivate is the latch that keeps a rested boar from waking again.
 * Once isDead is set, fixedUpdate() only switches the model.
 */
#include "game/ai/SanglierOne.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Renderer.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"

namespace game {

void SanglierOne::awake() {
    herd_ = HerdRef::find(gameObject());
    car_ = animals::findCar();
    anim_ = gameObject().getComponentInChildren<hv::Animation>(true);
    body_ = gameObject().getComponent<hv::Rigidbody>();
    grunt_ = gameObject().getComponent<hv::AudioSource>();
    if (hv::Animation* a = anim_.get()) {
        a->play("idle1");
        // Neighbouring boars do not breathe in step.
        if (hv::AnimationState* idle = a->state("idle1")) idle->time = static_cast<float>(ID);
    }
    isActivate = isOnceActivate = false;
    distTotal = 0;
    for (hv::Renderer* r : gameObject().getComponentsInChildren<hv::Renderer>(true))
        meshes_.emplace_back(r);
    meshActive = true;
    showMesh(false);
}

void SanglierOne::start() {
    animals::keepInside(*this);
}

// Setting the latch without a wake also covers a boar that has not woken yet: fixedUpdate() can no
// longer start it.
void SanglierOne::backInside() {
    isActivate = false;
    isOnceActivate = true;
}

void SanglierOne::showMesh(bool show) {
    meshActive = show;
    for (const hv::Ref<hv::Renderer>& r : meshes_)
        if (hv::Renderer* renderer = r.get()) renderer->setEnabled(show);
}

void SanglierOne::fixedUpdate() {
    const hv::GameObject* car = car_.get();
    if (!car) return;
    // The model is switched before the driving test, so it also follows the distance outside
    // driving.
    const float d = Utils::DistanceFast(transform().position(), car->transform().position());
    if (d < distActiveMesh && !meshActive)
        showMesh(true);
    else if (d > distActiveMesh && meshActive)
        showMesh(false);
    if (!RunState::isDriving() || isDead) return;

    // Pushed out of play: it rests where it is for good.
    if (animals::beyondWorld(transform().position())) backInside();
    // The world test above comes first, so a boar out of play already has its latch set and cannot
    // wake in this same step.
    if (d < ActiveDist && !isOnceActivate) {
        isActivate = isOnceActivate = true;
        if (typeMoveSlow)
            animals::fadeTo(anim_.get(), "walk");
        else if (typeMoveFast)
            animals::fadeTo(anim_.get(), "run");
        if (hv::AudioSource* grunt = grunt_.get()) grunt->play();
    }
    if (!isActivate) return;

    hv::Rigidbody* body = body_.get();
    if (isMover()) {
        // With accMove 1 and maxSpeed 1 the first step is already at the cap; distTotal is 20
        // after 20 steps and passes a distMove of 20 on the 21st, which ends the run.
        vitesseXZ = hv::mathf::clamp(vitesseXZ + accMove, -maxSpeed, maxSpeed);
        animals::moveForward(*this, body, vitesseXZ);
        distTotal += vitesseXZ;
        if (distTotal > distMove) {
            isActivate = false;
            animals::fadeTo(anim_.get(), "idle1");
        }
    }
    const float yaw = transform().eulerAngles().y;
    // The circle wins when both turn flags are set. Without a move type no distance ends the
    // turning.
    if (typeTurnCircle)
        animals::turnTo(*this, body, yaw + accRot);
    else if (typeTurnZigZag)
        animals::turnTo(*this, body, yaw + std::sin(hv::Time::time() * accRot) * aRot);
}

void SanglierOne::onCollisionEnter(const hv::Collision& c) {
    if (!c.gameObject || c.gameObject->layer() != animals::kCarLayer) return;
    // The isDead test lets one boar report a single hit, however many contacts follow.
    if (!RunState::isDriving() || isDead) return;
    if (AnimalHerd* herd = herd_.get()) herd->TouchObject();
    isActivate = false;
    isDead = true;
    animals::fadeTo(anim_.get(), "death", 2);
}

void SanglierOne::onTriggerEnter(hv::Collider& other) {
    if (other.gameObject().layer() != animals::kWaterLayer || isDead) return;
    // In the water it stops for good; it never counts as hit.
    isActivate = false;
    isOnceActivate = true;
}

}  // namespace game
