/*
 * Keeps a scene node's layer, activity and components. activeInHierarchy_ is a cached result of
 * the node's own flag and its parent's cached flag, so each change is pushed down the subtree
 * before the world is told. The static finders search the world of the current Engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace hv {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (GameObject* ch : transform_.children_)
        ch->setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Saved before the refresh overwrites it, so the world can tell a real change from a flag
    // flipped under an inactive parent.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    world_.activationChanged(*this, was);
}

void GameObject::refreshActiveInHierarchy() {
    GameObject* p = transform_.parent_;
    // Reads the parent's cached value, so the refresh must run from the top down.
    activeInHierarchy_ = activeSelf_ && (p == nullptr || p->activeInHierarchy_);
    for (GameObject* ch : transform_.children_)
        ch->refreshActiveInHierarchy();
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    // Owner and hooks are filled in before componentAttached, so the world receives a component
    // that already knows its object.
    raw->owner_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    world_.componentAttached(raw);
}

bool GameObject::isDestroyedComponent(const Component& c) {
    return c.isDestroyed();
}

GameObject* GameObject::find(std::string_view n) {
    return Engine::get().world().find(n);
}

GameObject* GameObject::findWithTag(std::string_view t) {
    for (auto& o : Engine::get().world().objects())
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == t) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : Engine::get().world().objects())
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == t) out.push_back(o.get());
    return out;
}

}  // namespace hv
