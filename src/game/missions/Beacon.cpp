/*
 * Collects the rings once at the start, then lowers each of them every frame.
 */
#include "game/missions/Beacon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/missions/BeaconRing.h"

namespace game {

void Beacon::start() {
    allRing.clear();
    for (BeaconRing* ring : gameObject().getComponentsInChildren<BeaconRing>(true))
        allRing.emplace_back(ring);
}

void Beacon::update() {
    const float drop = hv::Time::deltaTime() * Speed;
    for (const hv::Ref<BeaconRing>& ref : allRing) {
        BeaconRing* ring = ref.get();
        if (!ring) continue;
        pos = ring->transform().position();
        pos.y -= drop;
        // Adding the column's height instead of setting maxY keeps the spacing of the rings:
        // between 0 and 100, a ring at -3 moves to 97.
        if (pos.y < minY) pos.y += maxY - minY;
        ring->transform().setPosition(pos);
    }
}

}  // namespace game
