/*
 * Puts the listed cars to sleep at start, then polls them every frame: an inactive car is tested
 * for waking, an active one for removal. Entries that no longer resolve are skipped.
 */
#include "game/ai/ControlAI.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "game/ai/AIMain.h"
#include "game/core/Utils.h"

namespace game {

void ControlAI::awake() {
    myPlayer = hv::GameObject::find("Player");
}

void ControlAI::start() {
    for (const hv::Ref<AIMain>& ref : allAI)
        if (AIMain* car = ref.get()) car->gameObject().setActive(false);
}

void ControlAI::update() {
    const hv::GameObject* player = myPlayer.get();
    for (const hv::Ref<AIMain>& ref : allAI) {
        AIMain* car = ref.get();
        if (!car) continue;
        hv::GameObject& obj = car->gameObject();
        if (obj.activeSelf()) {
            if (car->AnglePlayer > kBehindAngle &&
                std::find(leaving_.begin(), leaving_.end(), ref) == leaving_.end()) {
                // Remembered so the delayed destroy is requested once; turning back toward the car
                // does not cancel it.
                leaving_.push_back(ref);
                hv::destroy(&obj, kRemoveDelay);
            }
        } else if (player && Utils::DistanceFast(player->transform().position(),
                                                 obj.transform().position()) < car->waitBeginDist) {
            // The distance test is strict, so a waitBeginDist of 0 never wakes its car.
            obj.setActive(true);
        }
    }
}

}  // namespace game
