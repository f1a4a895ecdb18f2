/*
 * Keeps a component's named methods and passes its timed work to the engine's scheduler. Delayed
 * calls are queued as a method name and an absolute due time, not as the function itself, while
 * callMethod() looks the name up in the list that defineMethod() fills.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hv {

void Component::setEnabled(bool e) {
    if (enabled_ == e || destroyed_) return;
    // Set before the world is told, so that enabled() already gives the new state during the
    // notification.
    enabled_ = e;
    owner_->world().componentEnabledChanged(this);
}

// Only reports: the callers carry on with the unknown name. A component without an owner is
// reported under an empty object name.
void Component::checkMethod(std::string_view method) const {
    if (!hasMethod(method))
        Engine::get().reportUnknownMethod(
            owner_ ? std::string_view(owner_->name) : std::string_view{}, method);
}

bool Component::hasMethod(std::string_view method) const {
    for (const auto& m : methods_)
        if (m.first == method) return true;
    return false;
}

void Component::invoke(std::string_view method, float delaySeconds) {
    checkMethod(method);
    Engine& en = Engine::get();
    // At time 10 a delay of 2.5 falls due at 12.5, and a negative delay at 10. The -1 stands for
    // no repeat; invokeRepeating() clamps its interval to 0 or more, so it can't pass that value.
    en.scheduler().invoke(this, method, en.time().time + std::max(0.f, delaySeconds), -1.f);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    checkMethod(method);
    Engine& en = Engine::get();
    en.scheduler().invoke(this, method, en.time().time + std::max(0.f, delaySeconds),
                          std::max(0.f, repeatSeconds));
}

void Component::cancelInvoke() {
    Engine::get().scheduler().cancel(this);
}

void Component::cancelInvoke(std::string_view method) {
    checkMethod(method);
    Engine::get().scheduler().cancel(this, method);
}

bool Component::isInvoking(std::string_view method) const {
    return Engine::get().scheduler().isInvoking(this, method);
}

bool Component::callMethod(std::string_view method) {
    for (auto& [name, fn] : methods_) {
        if (name == method) {
            fn();
            return true;
        }
    }
    return false;
}

void Component::defineMethod(std::string name, std::function<void()> fn) {
    // Defining a name again replaces its function, which keeps names unique and lets the lookups
    // stop at the first match.
    for (auto& m : methods_) {
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(fn));
}

void Component::startRoutine(Routine routine) {
    Engine& en = Engine::get();
    en.scheduler().startRoutine(this, std::move(routine), en.time().time, en.time().frameCount);
}

void Component::stopAllRoutines() {
    Engine::get().scheduler().stopRoutines(this);
}

}  // namespace hv
