#pragma once

// Short free functions over the current engine context, for game code.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace hv {

/// Creates an active object; the world owns it.
inline GameObject* createObject(std::string name, Transform* parent = nullptr) {
    return Engine::get().world().createObject(std::move(name), parent);
}
/// Destroys at the end of the frame, or after `delaySeconds` of game time.
inline void destroy(GameObject* obj, float delaySeconds = 0) {
    Engine::get().world().destroy(obj, delaySeconds);
}
inline void destroy(Component* c, float delaySeconds = 0) {
    Engine::get().world().destroy(c, delaySeconds);
}
inline void dontDestroyOnLoad(GameObject* obj) {
    Engine::get().world().dontDestroyOnLoad(obj);
}
/// Builds a registered template; nullptr for an unknown path.
inline GameObject* instantiate(std::string_view path) {
    return Engine::get().resources().instantiate(path);
}
inline GameObject* instantiate(std::string_view path, const Vector3& pos, const Quaternion& rot,
                               Transform* parent = nullptr) {
    return Engine::get().resources().instantiate(path, pos, rot, parent);
}
/// Queues a scene load for the end of the frame.
inline bool loadScene(std::string_view name) {
    return Engine::get().scenes().loadScene(name);
}
inline std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name) {
    return Engine::get().scenes().loadSceneAsync(name);
}
inline const std::string& activeSceneName() {
    return Engine::get().scenes().activeSceneName();
}
inline Input& input() {
    return Engine::get().input();
}
inline PlayerPrefs& prefs() {
    return Engine::get().prefs();
}

/// The first live, active component of type T in creation order, or nullptr.
template <class T>
T* findObjectOfType() {
    for (Component* c : Engine::get().world().components())
        if (auto* t = dynamic_cast<T*>(c);
            t && !c->isDestroyed() && c->gameObject().activeInHierarchy())
            return t;
    return nullptr;
}

}  // namespace hv
