#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// A checked weak handle to the component that implements the interface T (a class that is
/// not itself a component, such as MissionControl). Reads as empty once that component is
/// destroyed, like hv::Ref.
template <class T>
class PartnerRef {
public:
    PartnerRef() = default;

    /// The first component of `obj` that implements T (empty for a null object or none).
    static PartnerRef on(const hv::GameObject* obj) {
        PartnerRef r;
        if (!obj) return r;
        for (const auto& c : obj->components())
            if (!c->isDestroyed() && dynamic_cast<T*>(c.get())) {
                r.ref_ = c.get();
                break;
            }
        return r;
    }
    /// The same on the active scene object named `name`.
    static PartnerRef find(std::string_view name) { return on(hv::GameObject::find(name)); }

    T* get() const { return dynamic_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    hv::Ref<hv::Component> ref_;
};

}  // namespace game
