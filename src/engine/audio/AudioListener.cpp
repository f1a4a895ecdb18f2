/*
 * Lists the listener with the audio system while enabled and forwards the global settings.
 * Enabling only looks the system up, whereas the static calls install it on first use.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace hv {

void AudioListener::onEnable() {
    if (AudioSystem* sys = AudioSystem::find()) sys->add(this);
}

void AudioListener::onDisable() {
    if (AudioSystem* sys = AudioSystem::find()) sys->remove(this);
}

void AudioListener::setPause(bool paused) {
    audioSystem().setPaused(paused);
}

bool AudioListener::pause() {
    return audioSystem().paused();
}

void AudioListener::setVolume(float v) {
    audioSystem().setVolume(v);
}

float AudioListener::volume() {
    return audioSystem().volume();
}

}  // namespace hv
