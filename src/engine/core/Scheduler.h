#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {

/// Delayed calls by method name and resumable routines, both on game (scaled) time.
class Scheduler {
public:
    void invoke(Component* target, std::string_view method, float due, float interval);
    void cancel(const Component* target);
    void cancel(const Component* target, std::string_view method);
    bool isInvoking(const Component* target, std::string_view method) const;
    /// Runs the calls due at `now`, earliest first; calls made by them wait for the next pass.
    void runDue(float now);

    /// Runs the routine's first part now (as the start call returns), then per its waits.
    void startRoutine(Component* owner, Component::Routine routine, float now, long frame);
    void stopRoutines(const Component* owner);
    /// Resumes the routines due at `now`; a routine whose owner is gone or inactive ends.
    void runRoutines(float now, long frame);

    void clear();
    size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> target;
        std::string method;
        float due;
        float interval;  // < 0: once
        uint64_t seq;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Component::Routine fn;
        float resumeAt;
        long notBeforeFrame;  // a wait of 0 means the next frame, not later in this one
    };
    std::vector<Call> calls_;
    std::vector<RoutineEntry> routines_;
    std::vector<size_t> dueScratch_;
    uint64_t nextSeq_ = 0;
    bool resuming_ = false;  // a routine is running: stopped entries wait to be erased
};

}  // namespace hv
