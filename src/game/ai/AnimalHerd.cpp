/*
 * Connects an animal to its mission controller and the car, and offers shared helpers for moving,
 * turning and animating it. Motion goes through the Rigidbody when one is passed, otherwise
 * straight to the transform.
 */
#include "game/ai/AnimalHerd.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.25f;

// AnimalHerd is not a Component, so the match is also handed out as the Component that a Ref can
// hold; HerdRef::get casts it back.
AnimalHerd* herdOn(const hv::GameObject& g, hv::Component** owner) {
    for (const auto& c : g.components())
        if (auto* herd = dynamic_cast<AnimalHerd*>(c.get()); herd && !c->isDestroyed()) {
            *owner = c.get();
            return herd;
        }
    return nullptr;
}
}  // namespace

HerdRef HerdRef::find(const hv::GameObject& animal) {
    HerdRef ref;
    const hv::GameObject* mission = nullptr;
    // The nearest ancestor named "Mission" wins. If it carries no controller the result stays
    // empty, as the lookup by name runs only when no ancestor matches.
    for (const hv::Transform* t = animal.transform().parent(); t; t = t->parent())
        if (t->gameObject().name == "Mission") {
            mission = &t->gameObject();
            break;
        }
    if (!mission) mission = hv::GameObject::find("Mission");
    hv::Component* owner = nullptr;
    if (mission && herdOn(*mission, &owner)) ref.owner_ = owner;
    return ref;
}

AnimalHerd* HerdRef::get() const {
    return dynamic_cast<AnimalHerd*>(owner_.get());
}

namespace animals {

hv::GameObject* findCar() {
    return hv::GameObject::find("Player");
}

bool beyondWorld(const hv::Vector3& p) {
    // Written as a negated "inside" test because comparisons with NaN are false: a NaN coordinate
    // fails it and counts as beyond.
    return !(std::fabs(p.x) <= kWorldHalf && std::fabs(p.z) <= kWorldHalf && p.y >= kFallenBelow);
}

void moveForward(hv::Component& animal, hv::Rigidbody* body, float distance) {
    hv::Transform& t = animal.transform();
    const hv::Vector3 to = t.position() + t.forward() * distance;
    if (body)
        body->movePosition(to);
    else
        t.setPosition(to);
}

void turnTo(hv::Component& animal, hv::Rigidbody* body, float yawDeg) {
    const hv::Vector3 e = animal.transform().eulerAngles();
    const hv::Quaternion q = hv::Quaternion::euler(e.x, yawDeg, e.z);
    if (body)
        body->moveRotation(q);
    else
        animal.transform().setRotation(q);
}

void fadeTo(hv::Animation* anim, std::string_view clip, float speed) {
    if (!anim || clip.empty()) return;
    // The speed stays on the clip's state, so it is written on each fade, and the default of 1
    // undoes an earlier change.
    if (hv::AnimationState* s = anim->state(clip)) s->speed = speed;
    anim->crossFade(clip, kFadeSeconds);
}

}  // namespace animals

}  // namespace game
