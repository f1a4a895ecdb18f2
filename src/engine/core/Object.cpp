#include "engine/core/Object.h"

namespace hv {

ObjectId ObjectRegistry::add(Object* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = obj;
    ++live_;
    return {index, slots_[index].generation};
}

void ObjectRegistry::remove(ObjectId id) {
    if (resolve(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    // Skip 0 on wrap so a default ObjectId never matches a slot.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    --live_;
}

}  // namespace hv
