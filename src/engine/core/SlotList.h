#pragma once

// The lists through which a subsystem reaches its components without scanning the world: each
// listed component keeps its index in the list in a member (`slot`, -1 while unlisted), so
// listing and unlisting need no search and listing twice is harmless.

#include <vector>

namespace hv::slots {

template <class T>
void add(std::vector<T*>& list, T* item, int T::*slot) {
    if (item->*slot >= 0) return;
    item->*slot = static_cast<int>(list.size());
    list.push_back(item);
}

/// Unlists `item` by moving the last entry into its place: O(1), the order changes.
template <class T>
void removeSwap(std::vector<T*>& list, T* item, int T::*slot) {
    const int i = item->*slot;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    T* last = list.back();
    list[i] = last;
    last->*slot = i;
    list.pop_back();
    item->*slot = -1;
}

/// Unlists `item` keeping the order of the others (for lists where the first one counts).
template <class T>
void removeStable(std::vector<T*>& list, T* item, int T::*slot) {
    const int i = item->*slot;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    list.erase(list.begin() + i);
    for (size_t j = i; j < list.size(); ++j)
        list[j]->*slot = static_cast<int>(j);
    item->*slot = -1;
}

}  // namespace hv::slots
