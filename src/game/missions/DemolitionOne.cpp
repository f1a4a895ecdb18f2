/*
 * Lets one road object count a single time. start looks up the counter on "Mission" and clears
 * isDead; the first entry of the player's car sets the flag, reports to the counter and then plays
 * the sound and the effect.
 */
#include "game/missions/DemolitionOne.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/physics/Collider.h"
#include "game/missions/DemolitionCount.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void DemolitionOne::start() {
    hv::GameObject* mission = hv::GameObject::find("Mission");
    myDemoCount = mission ? mission->getComponent<DemolitionCount>() : nullptr;
    isDead = false;
}

void DemolitionOne::onTriggerEnter(hv::Collider& other) {
    if (other.gameObject().layer() != kPlayerLayer || isDead) return;
    // Set before anything else, so a further collider of the car entering later is turned away.
    isDead = true;
    if (DemolitionCount* counter = myDemoCount.get()) counter->touchObject();
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
    if (!balloonExplode.empty())
        hv::instantiate(balloonExplode, transform().position() + hv::Vector3{0, 1, 0},
                        transform().rotation());
}

}  // namespace game
