/*
 * Registers playsound under a name so that start can schedule it; an object without an AudioSource
 * stays silent.
 */
#include "game/player/PlaySound.h"

#include "engine/audio/AudioSource.h"

namespace game {

PlaySound::PlaySound() {
    defineMethod("playsound", [this] { playsound(); });
}

void PlaySound::start() {
    invoke("playsound", 2);
}

void PlaySound::playsound() {
    if (auto* source = gameObject().getComponent<hv::AudioSource>()) source->play();
}

}  // namespace game
