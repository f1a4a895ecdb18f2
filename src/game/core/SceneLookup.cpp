/*
 * Finds scene objects whether active or not, and tells whether missions are enabled.
 */
#include "game/core/SceneLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AdService.h"

namespace game {

// An active object wins over an inactive one of the same name; among the rest, the first in the
// world's order is returned. Without an engine there is no world to search.
hv::GameObject* findObjectAnywhere(std::string_view name) {
    if (hv::GameObject* active = hv::GameObject::find(name)) return active;
    if (!hv::Engine::exists()) return nullptr;
    for (const auto& obj : hv::Engine::get().world().objects())
        if (!obj->isDestroyed() && obj->name == name) return obj.get();
    return nullptr;
}

// With no ad service the missions count as on; otherwise its switch decides.
bool missionsSwitchedOn() {
    const ads::AdService* service = ads::AdService::find();
    return !service || service->remoteSwitch(302);
}

}  // namespace game
