#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hv {

/// The live objects of the engine context and their lifecycle. Creating objects and components
/// and (de)activating them act at once; destruction is queued and applied at the end of the frame.
class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an active object (a root, or a child of `parent`). The world owns it.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// Queues `obj` and its subtree for destruction after `delaySeconds` of game time, applied at
    /// the end of a frame. Destroying twice keeps the earlier moment.
    void destroy(GameObject* obj, float delaySeconds = 0);
    void destroy(Component* c, float delaySeconds = 0);
    /// Destroys at once; only for engine code outside the frame phases (scene unload, shutdown).
    void destroyImmediate(GameObject* obj);
    /// Keeps `obj` (made a root) across scene loads.
    void dontDestroyOnLoad(GameObject* obj);
    bool isPersistent(const GameObject* obj) const { return obj->persistent_; }

    /// While a build runs, new components wait; endBuild awakes them in creation order, so a
    /// template's components all exist before any of them awakes.
    void beginBuild() { ++building_; }
    void endBuild();
    /// Builds for the lifetime of the scope: set fields on new components before they awake.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { w_.beginBuild(); }
        ~BuildScope() { w_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // Frame phases (see Engine.h for their order).
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    /// onGUI of each runnable component, each after `prologue` (when set).
    void runGUI(const std::function<void()>& prologue = {});
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    /// Game time used for destruction delays; the engine sets it each frame.
    void setClock(float now) { now_ = now; }
    /// Applies due destructions (by game time `now`) and compacts the lists.
    void processDestroyQueue(float now);
    /// Destroys every object not kept across loads.
    void unloadScene();
    /// Destroys everything.
    void clear();

    /// Objects in creation order, destroyed-but-not-yet-removed ones included (check isDestroyed).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Components in creation order, the same way.
    const std::vector<Component*>& components() const { return components_; }
    /// The components that are a `T` (or derive from one), in creation order, destroyed but not
    /// yet removed ones included: check isDestroyed and isActiveAndEnabled, and static_cast each
    /// to `T*`. The list is kept and only looked for again after components were added or
    /// removed, so systems that walk a few kinds of component every frame need not scan them
    /// all. Valid until the next component is added or the lists are compacted.
    template <class T>
    const std::vector<Component*>& componentsOf() const {
        TypedList& list = typed_[std::type_index(typeid(T))];
        if (list.generation != generation_) {
            list.items.clear();
            for (Component* c : components_)
                if (dynamic_cast<T*>(c)) list.items.push_back(c);
            list.generation = generation_;
        }
        return list.items;
    }
    size_t liveObjectCount() const;
    /// The components whose type overrides `hook` (one ComponentHook), in creation order,
    /// destroyed but not yet removed ones included: the ones the phase of that hook visits.
    const std::vector<Component*>& componentsWithHook(ComponentHook hook) const;

    GameObject* find(std::string_view name) const;

    // Called by GameObject/Component.
    void componentAttached(Component* c);
    void activationChanged(GameObject& root, bool wasActive);
    void componentEnabledChanged(Component* c);

private:
    struct PendingDestroy {
        ObjectId object;
        ObjectId component;  // set when a single component is destroyed
        float due;
    };
    void wake(Component* c);
    void enableCallbacks(GameObject& obj, bool active);
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components with each per-frame hook, in creation order (a subsequence of components_).
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> guis_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    std::vector<PendingDestroy> destroyQueue_;
    struct TypedList {
        uint64_t generation = ~uint64_t{0};
        std::vector<Component*> items;
    };
    /// Counts changes of components_ (additions, compactions) for the typed lists.
    uint64_t generation_ = 0;
    mutable std::unordered_map<std::type_index, TypedList> typed_;
    float now_ = 0;  // game time of the current frame
    int building_ = 0;
    bool needsCompact_ = false;
};

}  // namespace hv
