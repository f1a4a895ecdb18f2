/*
 * Plays a sound when an object on the player's layer hits this one while driving, with at least
 * kPause seconds between hits that count.
 */
#include "game/ai/HeliScratch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void HeliScratch::start() {
    // Starting from 0 also mutes hits during the first kPause seconds.
    timeBTW2Plop = 0;
}

void HeliScratch::update() {
    if (timeBTW2Plop < kPause) timeBTW2Plop += hv::Time::deltaTime();
}

void HeliScratch::onCollisionEnter(const hv::Collision& c) {
    if (!RunState::isDriving() || !c.gameObject || c.gameObject->layer() != kPlayerLayer ||
        timeBTW2Plop < kPause)
        return;
    if (hv::AudioSource* audio = myAudio.get()) audio->play();
    // Restarts the pause even when there is no audio source to play.
    timeBTW2Plop = 0;
}

}  // namespace game
