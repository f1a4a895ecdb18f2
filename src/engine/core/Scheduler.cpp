#include "engine/core/Scheduler.h"

#include <algorithm>

namespace hv {

void Scheduler::invoke(Component* target, std::string_view method, float due, float interval) {
    calls_.push_back({Ref<Component>(target), std::string(method), due, interval, nextSeq_++});
}

void Scheduler::cancel(const Component* target) {
    std::erase_if(calls_, [target](const Call& c) { return c.target.get() == target; });
}

void Scheduler::cancel(const Component* target, std::string_view method) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.target.get() == target && c.method == method; });
}

bool Scheduler::isInvoking(const Component* target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.get() == target && c.method == method;
    });
}

void Scheduler::runDue(float now) {
    uint64_t limit = nextSeq_;
    for (;;) {
        // Pick the earliest due call made before this pass began; calls may add or cancel others.
        size_t best = calls_.size();
        for (size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.seq >= limit || c.due > now) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq))
                best = i;
        }
        if (best == calls_.size()) return;
        Call call = std::move(calls_[best]);
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(best));
        Component* target = call.target.get();
        if (!target || target->isDestroyed()) continue;  // calls of destroyed components drop
        if (call.interval >= 0) {
            // Re-armed before the call so the method can cancel its own repetition.
            calls_.push_back({call.target, call.method, call.due + std::max(call.interval, 1e-4f),
                              call.interval, nextSeq_++});
        }
        target->callMethod(call.method);
    }
}

void Scheduler::startRoutine(Component* owner, Component::Routine routine, float now, long frame) {
    float wait = routine();
    if (wait < 0) return;
    routines_.push_back({Ref<Component>(owner), std::move(routine), now + wait, frame + 1});
}

void Scheduler::stopRoutines(const Component* owner) {
    // Only marked here: a routine may stop routines while runRoutines walks the list by index.
    for (RoutineEntry& r : routines_)
        if (r.owner.get() == owner) r.fn = nullptr;
    if (!resuming_) std::erase_if(routines_, [](const RoutineEntry& r) { return !r.fn; });
}

void Scheduler::runRoutines(float now, long frame) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        Component* owner = r.owner.get();
        if (!owner || owner->isDestroyed() || !owner->gameObject().activeInHierarchy()) {
            r.fn = nullptr;
            continue;
        }
        if (!r.fn || r.resumeAt > now || frame < r.notBeforeFrame) continue;
        auto fn = r.fn;  // the routine may start others, which can move the vector
        resuming_ = true;
        float wait = fn();
        resuming_ = false;
        RoutineEntry& again = routines_[i];
        if (!again.fn) continue;  // stopped by its own resume
        if (wait < 0)
            again.fn = nullptr;
        else {
            again.resumeAt = now + wait;
            again.notBeforeFrame = frame + 1;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.fn; });
}

void Scheduler::clear() {
    calls_.clear();
    routines_.clear();
}

}  // namespace hv
