/*
 * Sets a fixed volume on the object's sound source at start and swaps in a randomly drawn clip on
 * each Play; without a source, all three methods do nothing.
 */
#include "game/player/Siren.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Utils.h"

namespace game {

void Siren::start() {
    if (auto* source = gameObject().getComponent<hv::AudioSource>()) source->volume = 0.47f;
}

void Siren::Play() {
    auto* source = gameObject().getComponent<hv::AudioSource>();
    if (!source || a.empty()) return;
    source->setClip(a[static_cast<size_t>(Utils::nbRandom(static_cast<int>(a.size())))]);
    source->play();
}

void Siren::Stop() {
    if (auto* source = gameObject().getComponent<hv::AudioSource>()) source->stop();
}

}  // namespace game
