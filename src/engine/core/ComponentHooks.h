#pragma once

#include <cstdint>
#include <type_traits>

namespace hv {

class Component;

/// The per-frame hooks a component type overrides. The world calls each hook only on the
/// components that have it, so the many that only hold data or draw (renderers, colliders,
/// the world's static pieces) cost the frame nothing.
enum ComponentHook : uint8_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookOnGUI = 1 << 3,
    kAllHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate | kHookOnGUI,
};

/// The hooks `T` (or a base between it and Component) overrides: taking the address of a
/// hook a type does not override names Component's own.
template <class T>
constexpr uint8_t componentHooksOf() {
    using Base = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Base>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), Base>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Base>) hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), Base>) hooks |= kHookOnGUI;
    return hooks;
}

}  // namespace hv
