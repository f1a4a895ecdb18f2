#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hv {

class Collider;
struct Collision;

/// Base of every behaviour. The engine calls the virtual hooks in the order documented in
/// Engine.h; a component only gets them while it is enabled and its object is active.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }

    bool enabled() const { return enabled_; }
    /// Takes effect at once (onEnable/onDisable inside the call when the object is active).
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    bool isDestroyed() const { return destroyed_; }

    /// Runs the method registered under `method` after `delaySeconds` of game (scaled) time.
    void invoke(std::string_view method, float delaySeconds);
    /// As invoke, then again every `repeatSeconds`.
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    /// Cancels every pending delayed call of this component.
    void cancelInvoke();
    /// Cancels the pending calls of one method.
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    /// Calls the registered method now (no-op when unknown).
    bool callMethod(std::string_view method);
    /// Whether a method is registered under `method`.
    bool hasMethod(std::string_view method) const;

    /// A resumable routine: each resume returns the seconds (scaled) to wait before the next
    /// one, 0 for the next frame, or a negative value when finished. Resumed after Update.
    using Routine = std::function<float()>;
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Contacts. `other` is the other collider; called on the collider's object and, when
    // different, on the object of its rigid body.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*c*/) {}
    virtual void onCollisionStay(const Collision& /*c*/) {}
    virtual void onCollisionExit(const Collision& /*c*/) {}

protected:
    /// Registers `fn` under `name` for invoke(); call from the constructor or awake().
    void defineMethod(std::string name, std::function<void()> fn);

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    /// Reports a delayed call of a method name that this component never defined.
    void checkMethod(std::string_view method) const;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCallbackDone_ = false;  // onEnable ran and onDisable has not yet
    uint8_t hooks_ = kAllHooks;         // ComponentHook bits of the type's overrides
};

}  // namespace hv
