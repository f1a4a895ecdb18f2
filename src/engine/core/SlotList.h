#pragma once

// The lists through which a subsystem reaches its components without scanning the world: each
// listed component keeps its index in the list in a member (`slot`, -1 while unlisted), so
// listing and unlisting need no search and listing twice is harmless.

#include <vector>

namespace hv::slots {

/// Lists `item` at the end; false when it was listed already.
template <class T>
bool add(std::vector<T*>& list, T* item, int T::*slot) {
    if (item->*slot >= 0) return false;
    item->*slot = static_cast<int>(list.size());
    list.push_back(item);
    return true;
}

/// Unlists `item` by moving the last entry into its place: O(1), the order changes. Returns
/// the index it had (where the last entry now stands), or -1 when it was not listed, so that
/// a list kept alongside can make the same move.
template <class T>
int removeSwap(std::vector<T*>& list, T* item, int T::*slot) {
    const int i = item->*slot;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return -1;
    T* last = list.back();
    list[i] = last;
    last->*slot = i;
    list.pop_back();
    item->*slot = -1;
    return i;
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
