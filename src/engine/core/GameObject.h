#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hv {

class Component;
class World;

/// A named, tagged, layered node of a scene. Owns its components; the world owns the object.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Layer 0–31; values outside are clamped.
    void setLayer(int layer);
    /// Sets the layer of this object and its whole subtree.
    void setLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor: only such objects get updates and contacts.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Takes effect at once: enable/disable callbacks of the subtree run inside the call.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }

    /// Creates a component of type T; it awakes at once when the object is active (or when the
    /// build that creates this object ends).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), componentHooksOf<T>());
        return raw;
    }
    /// First component of type T on this object, or nullptr (destroyed ones are skipped).
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDestroyedComponent(*c)) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDestroyedComponent(*c))
                out.push_back(t);
    }
    /// This object, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent_)
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    /// This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : transform_.children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    World& world() const { return world_; }
    bool isDestroyed() const { return destroyed_; }

    /// The first active object with this name, or nullptr; "a/b" walks children of an active
    /// root "a". Inactive objects are never found.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (GameObject* ch : transform_.children_)
            ch->collectInChildren(out, includeInactive);
    }
    static bool isDestroyedComponent(const Component& c);
    void attach(std::unique_ptr<Component> c, uint8_t hooks);
    void refreshActiveInHierarchy();

    World& world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace hv
