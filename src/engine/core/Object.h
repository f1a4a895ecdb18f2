#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hv {

/// Identity of an engine object: a slot index plus the generation the slot had when the object
/// took it. A destroyed object's slot gets a new generation, so old ids stop resolving.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object;

/// Slot table behind every weak handle. Owned by the engine context.
class ObjectRegistry {
public:
    /// Gives `obj` a fresh id; the registry does not own it.
    ObjectId add(Object* obj);
    /// Frees the slot; every id that named it reads as empty from now on.
    void remove(ObjectId id);
    /// The live object named by `id`, or nullptr.
    Object* resolve(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

/// The registry of the current engine context (valid while an Engine exists).
ObjectRegistry& objectRegistry();

/// Base of everything a weak handle can name: game objects and components.
class Object {
public:
    Object() : id_(objectRegistry().add(this)) {}
    virtual ~Object() { objectRegistry().remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace hv
