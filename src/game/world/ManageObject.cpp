/*
 * Collects tagged objects into three lists once at creation, then on each refresh tick sets every
 * live entry by its distance to the car. The lists hold refs that are checked before use, so
 * destroyed objects are skipped while their entries stay.
 */
#include "game/world/ManageObject.h"

#include "engine/core/Engine.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/SceneLookup.h"
#include "game/core/Utils.h"
#include "game/missions/DistanceObject.h"

namespace game {

namespace {
// Shows `obj` exactly when it lies within `limit` of `car`; true when it is shown.
bool showWithin(hv::GameObject& obj, const hv::Vector3& car, float limit, bool allowed = true) {
    const bool show = allowed && Utils::DistanceFast(obj.transform().position(), car) <= limit;
    if (obj.activeSelf() != show) obj.setActive(show);
    return show;
}
}  // namespace

void ManageObject::awake() {
    allObject.clear();
    allObjectMini.clear();
    allObjectMission.clear();
    for (hv::Component* c : hv::Engine::get().world().components()) {
        // Objects inactive at this moment are not collected, so update will not show them later.
        if (c->isDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        // A component enters at most one list. An object carrying two kinds of tag is in two
        // lists, and the later loop in update decides its state.
        if (dynamic_cast<DistanceObject*>(c))
            allObject.emplace_back(&c->gameObject());
        else if (dynamic_cast<DistanceObjectMini*>(c))
            allObjectMini.emplace_back(&c->gameObject());
        else if (dynamic_cast<DistanceObjectMission*>(c))
            allObjectMission.emplace_back(&c->gameObject());
    }
    player = hv::GameObject::find("Player");
}

void ManageObject::update() {
    if (!Config::refreshObjectQuality) return;
    if (!player) player = hv::GameObject::find("Player");
    const hv::GameObject* car = player.get();
    if (!car) return;
    const hv::Vector3 carPos = car->transform().position();
    const float limit = Config::ObjectDistance;

    countObject = 0;
    for (const hv::Ref<hv::GameObject>& ref : allObject)
        if (hv::GameObject* obj = ref.get()) countObject += showWithin(*obj, carPos, limit);
    countObjectMini = 0;
    for (const hv::Ref<hv::GameObject>& ref : allObjectMini)
        if (hv::GameObject* obj = ref.get()) countObjectMini += showWithin(*obj, carPos, limit / 3);
    // During a mission the mission objects keep the state they have.
    if (RunState::inMission()) return;
    // When this is false, showWithin hides the mission objects whatever their distance.
    const bool missionsOn = missionsSwitchedOn();
    for (const hv::Ref<hv::GameObject>& ref : allObjectMission)
        if (hv::GameObject* obj = ref.get()) showWithin(*obj, carPos, limit, missionsOn);
}

}  // namespace game
