/*
 * Collects a group's points once, in awake(), and picks one of them as a goal. The list holds
 * references, so a point destroyed later keeps its index and resolves to the group's place.
 */
#include "game/ai/AIChecks.h"

#include <cmath>

#include "game/core/Utils.h"

namespace game {

namespace {
// Depth first: each child is followed by its own descendants, which fixes the order in which
// nearest-point ties are settled.
void collect(hv::GameObject& g, std::vector<hv::Ref<hv::GameObject>>& out) {
    for (hv::GameObject* child : g.transform().children()) {
        out.emplace_back(child);
        collect(*child, out);
    }
}
}  // namespace

void AIChecks::awake() {
    allPos.clear();
    allPos.emplace_back(&gameObject());
    collect(gameObject(), allPos);
}

hv::Vector3 AIChecks::pointAt(size_t i) const {
    // A point removed from the scene stands in for the group's own place.
    const hv::GameObject* g = allPos[i].get();
    return g ? g->transform().position() : transform().position();
}

hv::Vector3 AIChecks::getGoal(int mode, const hv::Vector3& from) const {
    if (allPos.empty()) return {};
    if (allPos.size() == 1) return pointAt(0);
    if (mode == 2) mode = Utils::nbRandom(2);
    const int points = static_cast<int>(allPos.size());
    // The added 1 skips index 0, the group's own object.
    if (mode == 0 || !nextId) return pointAt(static_cast<size_t>(1 + Utils::nbRandom(points - 1)));
    size_t best = 1;
    const hv::Vector3 first = pointAt(1);
    // Distance is measured over x and z, so height differences do not affect the choice.
    float bestD = std::hypot(first.x - from.x, first.z - from.z);
    for (size_t i = 2; i < allPos.size(); ++i) {
        const hv::Vector3 p = pointAt(i);
        const float d = std::hypot(p.x - from.x, p.z - from.z);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return pointAt(best);
}

}  // namespace game
