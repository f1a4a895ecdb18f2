/*
 * Owns the game objects and drives their components through awake, onEnable, start, the per-frame
 * phases, onDisable and onDestroy. Attaching puts a component in the lists for its hooks and wakes
 * it, or queues it until endBuild while a tree is being built; runStarts must then run before the
 * update and GUI phases will call it. Destruction has two stages: objects and components are first
 * marked destroyed, with their callbacks run, and compact later frees them and clears the raw
 * pointers from the lists. Flags on each component stop callbacks from repeating.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace hv {

World::~World() {
    clear();
}

// A given parent is attached without keeping the world pose, so the local values stay as they were
// and are read relative to that parent. objects_ owns the object; the returned pointer is valid
// until compact erases it.
GameObject* World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* obj = objects_.back().get();
    if (parent) obj->transform().setParent(parent, false);
    return obj;
}

const std::vector<Component*>& World::componentsWithHook(ComponentHook hook) const {
    switch (hook) {
        case kHookFixedUpdate:
            return fixedUpdates_;
        case kHookUpdate:
            return updates_;
        case kHookLateUpdate:
            return lateUpdates_;
        case kHookOnGUI:
            return guis_;
        default:
            return components_;
    }
}

void World::componentAttached(Component* c) {
    components_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixedUpdates_.push_back(c);
    if (c->hooks_ & kHookUpdate) updates_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdates_.push_back(c);
    if (c->hooks_ & kHookOnGUI) guis_.push_back(c);
    ++generation_;
    // While a tree is built, siblings and children may not exist yet, so waking waits for
    // endBuild. On an inactive object nothing happens now; enableCallbacks wakes the component
    // when the object is activated.
    if (building_ > 0) {
        pendingWake_.push_back(c);
    } else if (c->owner_->activeInHierarchy()) {
        wake(c);
    }
}

void World::wake(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before awake() so that a nested call to wake, for instance when awake() toggles its
        // own object, does not run it again.
        c->awoken_ = true;
        pendingStart_.push_back(c);
        c->awake();
    }
    // Tested again because awake() may have disabled or destroyed the component or deactivated its
    // object.
    if (c->enabled_ && !c->enabledCallbackDone_ && !c->destroyed_ &&
        c->owner_->activeInHierarchy()) {
        c->enabledCallbackDone_ = true;
        c->onEnable();
    }
}

void World::endBuild() {
    // Builds nest, so only the outermost end drains the list.
    if (--building_ > 0) return;
    // An awake() may build again (instantiate inside awake): take the list first, so the
    // nested build wakes only what it created and this pass never loses an entry.
    while (!pendingWake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingWake_);
        for (Component* c : batch)
            wake(c);
    }
}

void World::enableCallbacks(GameObject& obj, bool active) {
    // Components of this object first, then children: parents are ready before their children.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            // Activation inside a build is queued; wake checks the state again at the end, so a
            // component queued twice is woken once.
            if (building_ > 0) {
                if (!c->awoken_)
                    pendingWake_.push_back(c);
                else if (c->enabled_ && !c->enabledCallbackDone_)
                    pendingWake_.push_back(c);
            } else {
                wake(c);
            }
        } else if (c->enabledCallbackDone_) {
            c->enabledCallbackDone_ = false;
            c->onDisable();
        }
    }
    auto children = obj.transform_.children_;  // callbacks may re-parent
    for (GameObject* ch : children)
        if (ch->activeSelf_ && !ch->destroyed_) enableCallbacks(*ch, active);
}

void World::activationChanged(GameObject& root, bool wasActive) {
    if (root.activeInHierarchy_ == wasActive) return;
    enableCallbacks(root, root.activeInHierarchy_);
}

void World::componentEnabledChanged(Component* c) {
    if (!c->owner_->activeInHierarchy() || c->destroyed_) return;
    if (c->enabled_) {
        if (building_ > 0)
            pendingWake_.push_back(c);
        else
            wake(c);
    } else if (c->enabledCallbackDone_) {
        c->enabledCallbackDone_ = false;
        c->onDisable();
    }
}

// Components woken by a start() are appended to pendingStart_ and start in the same pass. Inactive
// or disabled ones are kept in waiting and tried again on the next call.
void World::runStarts() {
    std::vector<Component*> waiting;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
    pendingStart_.swap(waiting);
}

namespace {
// State is checked just before each call, so a component disabled or destroyed earlier in the
// phase is skipped.
template <class Fn>
void forEachRunnable(const std::vector<Component*>& list, Fn&& fn) {
    // Index loop: components created during the phase are appended and wait for their start.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        fn(c);
    }
}
}  // namespace

void World::runFixedUpdate() {
    forEachRunnable(fixedUpdates_, [](Component* c) {
        if (c->started_) c->fixedUpdate();
    });
}

void World::runUpdate() {
    forEachRunnable(updates_, [](Component* c) {
        if (c->started_) c->update();
    });
}

void World::runLateUpdate() {
    forEachRunnable(lateUpdates_, [](Component* c) {
        if (c->started_) c->lateUpdate();
    });
}

void World::runGUI(const std::function<void()>& prologue) {
    forEachRunnable(guis_, [&prologue](Component* c) {
        if (!c->started_) return;
        if (prologue) prologue();
        c->onGUI();
    });
}

void World::sendApplicationPause(bool paused) {
    forEachRunnable(components_, [paused](Component* c) {
        if (c->awoken_) c->onApplicationPause(paused);
    });
}

void World::sendApplicationQuit() {
    forEachRunnable(components_, [](Component* c) {
        if (c->awoken_) c->onApplicationQuit();
    });
}

void World::destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->destroyed_) return;
    // Ids are stored rather than pointers, so an object freed before its time simply fails to
    // resolve. With now_ at 10 and a delay of 2 the entry is due at 12; a negative delay counts as
    // 0.
    destroyQueue_.push_back({obj->objectId(), {}, now_ + std::max(0.f, delaySeconds)});
}

void World::destroy(Component* c, float delaySeconds) {
    if (!c || c->destroyed_) return;
    destroyQueue_.push_back(
        {c->owner_->objectId(), c->objectId(), now_ + std::max(0.f, delaySeconds)});
}

void World::processDestroyQueue(float now) {
    // Entries queued by onDestroy callbacks are handled in the same pass.
    now_ = now;
    std::vector<PendingDestroy> later;
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy d = destroyQueue_[i];
        if (d.due > now) {
            later.push_back(d);
            continue;
        }
        auto* obj = static_cast<GameObject*>(objectRegistry().resolve(d.object));
        if (!obj || obj->destroyed_) continue;
        // Generation 0 marks an entry for the whole object.
        if (d.component.generation != 0) {
            auto* c = static_cast<Component*>(objectRegistry().resolve(d.component));
            if (c) destroyComponentNow(c);
        } else {
            destroyNow(obj);
        }
    }
    destroyQueue_.swap(later);
    compact();
}

void World::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    // onDisable comes before onDestroy, and each runs only if its counterpart, onEnable or awake,
    // was called.
    if (c->enabledCallbackDone_) {
        c->enabledCallbackDone_ = false;
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
    needsCompact_ = true;
}

void World::destroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    if (obj->activeInHierarchy_) {
        // Disable callbacks see the subtree still intact.
        obj->activeInHierarchy_ = false;
        enableCallbacks(*obj, false);
    }
    // Marks the whole subtree, inactive children included; onDestroy goes only to components that
    // have awoken.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        for (auto& c : g->components_) {
            if (!c->destroyed_ && c->awoken_) c->onDestroy();
            c->destroyed_ = true;
        }
        for (GameObject* ch : g->transform_.children_)
            stack.push_back(ch);
    }
    // Removes the pointer from a surviving parent before compact frees the object. It comes after
    // marking, because setParent skips activation callbacks for a destroyed owner.
    obj->transform_.setParent(nullptr, false);
    needsCompact_ = true;
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    ++generation_;
    auto dead = [](const Component* c) { return c->destroyed_; };
    // The lists hold raw pointers and the test reads the component, so they must be cleared before
    // the owning objects_ entries are freed.
    for (std::vector<Component*>* list :
         {&components_, &fixedUpdates_, &updates_, &lateUpdates_, &guis_, &pendingStart_})
        std::erase_if(*list, dead);
    std::erase_if(pendingWake_, dead);
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    // Children of a destroyed object are destroyed too, so no live object points at a dead one.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::destroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    destroyNow(obj);
    compact();
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // unloadScene tests persistent_ on roots, so the object must be a root or it would go down
    // with its parent.
    obj->transform().setParent(nullptr, true);
    obj->persistent_ = true;
}

void World::unloadScene() {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->persistent_ && o->transform_.parent_ == nullptr)
            destroyNow(o.get());
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](const PendingDestroy& d) {
                                           return objectRegistry().resolve(d.object) == nullptr;
                                       }),
                        destroyQueue_.end());
    compact();
}

// Unlike unloadScene, this takes persistent objects too and drops every delayed destruction.
void World::clear() {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->transform_.parent_ == nullptr) destroyNow(o.get());
    destroyQueue_.clear();
    compact();
}

size_t World::liveObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_)
        n += o->destroyed_ ? 0 : 1;
    return n;
}

// A plain name matches an active object at any depth, in creation order. "A/B" needs an active
// root A and an active result; an inactive result moves the search on to the next root A.
GameObject* World::find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& o : objects_) {
        GameObject* g = o.get();
        if (g->destroyed_ || !g->activeInHierarchy_ || g->name != head) continue;
        if (slash == std::string_view::npos) return g;
        if (g->transform_.parent_ != nullptr) continue;  // paths start at a root
        Transform* t = g->transform_.find(name.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace hv
