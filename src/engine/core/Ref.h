#pragma once

#include "engine/core/Object.h"

namespace hv {

/// Checked weak handle to a game object or component. Reads as empty once the target has been
/// destroyed, so "a destroyed target counts as no target" holds everywhere.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}

    /// The target, or nullptr when there is none or it was destroyed. Do not keep the pointer.
    T* get() const { return static_cast<T*>(objectRegistry().resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace hv
