/*
 * Drives a lens flare through a short rise-and-fall pulse and starts that pulse by itself when a
 * fast player car is near. The automatic trigger and outside callers both go through activeFlash,
 * which restarts the phase that update then advances frame by frame. Both also stamp
 * lastTimeFlash, so a requested flash delays the next automatic one.
 */
#include "game/missions/RadarFlash.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/player/CarPhysics.h"

namespace game {

void RadarFlash::start() {
    hv::GameObject* car = hv::GameObject::find("Player");
    myCar = car ? car->getComponent<CarPhysics>() : nullptr;
    myPlayer = car;
    thisTransform = &transform();
    lastTimeFlash = -1000;
}

void RadarFlash::update() {
    if (enableFlash) {
        // At 10 per second the phase passes 1.5 after about 0.15 s, then needs as long to fall
        // back below 0.
        timeFlash += hv::Time::deltaTime() * kPhaseRate * static_cast<float>(sensFlash);
        if (timeFlash > kFlashTurn)
            sensFlash = -1;
        else if (timeFlash < 0)
            enableFlash = false;
        // Runs after the end test too: in the closing frame the negative phase clamps to 0, which
        // leaves the flare dark.
        if (hv::LensFlare* flare = white.get())
            flare->brightness = maxBright * std::clamp(timeFlash, 0.0f, 1.0f);
    }

    const float now = hv::Time::time();
    if (now - lastTimeFlash < kFlashEvery || Config::refreshObjectQuality) return;
    const CarPhysics* car = myCar.get();
    const hv::GameObject* player = myPlayer.get();
    if (!car || !player || car->Speed <= kFlashSpeed) return;
    if (Utils::DistanceFast(player->transform().position(), thisTransform->position()) <
        kFlashRange)
        activeFlash();
}

void RadarFlash::activeFlash() {
    lastTimeFlash = hv::Time::time();
    enableFlash = true;
    timeFlash = 0;
    sensFlash = 1;
    if (hv::AudioSource* sound = gameObject().getComponent<hv::AudioSource>()) sound->play();
}

}  // namespace game
