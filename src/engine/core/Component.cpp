#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace hv {

void Component::setEnabled(bool e) {
    if (enabled_ == e || destroyed_) return;
    enabled_ = e;
    owner_->world().componentEnabledChanged(this);
}

void Component::invoke(std::string_view method, float delaySeconds) {
    Engine& en = Engine::get();
    en.scheduler().invoke(this, method, en.time().time + std::max(0.f, delaySeconds), -1.f);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    Engine& en = Engine::get();
    en.scheduler().invoke(this, method, en.time().time + std::max(0.f, delaySeconds),
                          std::max(0.f, repeatSeconds));
}

void Component::cancelInvoke() {
    Engine::get().scheduler().cancel(this);
}

void Component::cancelInvoke(std::string_view method) {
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
